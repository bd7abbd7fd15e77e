/*
 * Compares the dialog as it is built with a table of its controls and with fixed expectations,
 * mostly while the window is still hidden. The main test walks the child windows and the table
 * side by side, so a missing, extra or swapped control shows up, and passes each control on to the
 * style and font helpers. The other tests look at the window itself, its colours, the Cyrillic
 * captions, the starting values and what is left once the record is destroyed.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "dialog_fixture.h"
#include "ui/params/logic/centring.h"

namespace {

// Decides the expected window class, the set of style checks and whether the font is checked at
// all.
enum class Kind { Label, Edit, Swatch, Check };

// Stands in a width or height that has to be measured from the caption. A negative number is no
// marker in `left`, where -5 is a real position.
constexpr int kAuto = -1;

// One expected control. The right-aligned labels with a fixed width end at the same x: 18 + 55 and
// -5 + 78 are both 73. Captions are wide strings, so they do not depend on the system's code page.
struct ControlCase {
  const char* name;
  HWND (*window)(ParametersDialogRecord&);
  Kind kind;
  const wchar_t* caption;
  int left, top, width, height;
  DWORD alignment;  // labels only
};

// One use fills two members, `name` and `window`. The generic lambda captures nothing, so it
// converts to the pointer type of `window`, which also settles what `auto&` stands for.
#define CONTROL(member) #member, [](auto& d) { return d.member.Handle(); }

// The 23 controls in creation order.
const ControlCase kControls[] = {
    {CONTROL(P1Label), Kind::Label, L"P1, \x0441\x0435\x043a", 18, 12, 55, 13, SS_RIGHT},
    {CONTROL(P2Label), Kind::Label, L"P2, \x0441\x0435\x043a", 18, 36, 55, 13, SS_RIGHT},
    {CONTROL(P3Label), Kind::Label, L"P3, \x0441\x0435\x043a", 18, 60, 55, 13, SS_RIGHT},
    {CONTROL(P4Label), Kind::Label, L"P4, \x0441\x0435\x043a", 18, 84, 55, 13, SS_RIGHT},
    {CONTROL(CyclesLabel), Kind::Label, L"No. of cycles", -5, 132, 78, 13, SS_RIGHT},
    {CONTROL(TransparencyLabel), Kind::Label, L"Transparency", 7, 179, kAuto, kAuto, SS_RIGHT},
    {CONTROL(FontsizeLabel), Kind::Label, L"Fontsize", 18, 156, 55, 13, SS_RIGHT},
    {CONTROL(BackgroundColorLabel), Kind::Label, L"Background color", 33, 108, kAuto, kAuto,
     SS_LEFTNOWORDWRAP},
    {CONTROL(P1Edit), Kind::Edit, L"0", 80, 8, 33, 21, 0},
    {CONTROL(ColorbSwatch), Kind::Swatch, L"", 123, 107, 18, 17, 0},
    {CONTROL(P2Edit), Kind::Edit, L"0", 80, 32, 33, 21, 0},
    {CONTROL(Color4Swatch), Kind::Swatch, L"", 123, 82, 18, 17, 0},
    {CONTROL(P3Edit), Kind::Edit, L"0", 80, 56, 33, 21, 0},
    {CONTROL(Color3Swatch), Kind::Swatch, L"", 123, 57, 18, 18, 0},
    {CONTROL(P4Edit), Kind::Edit, L"0", 80, 80, 33, 21, 0},
    {CONTROL(Color2Swatch), Kind::Swatch, L"", 123, 33, 18, 18, 0},
    {CONTROL(CyclesEdit), Kind::Edit, L"0", 80, 128, 33, 21, 0},
    {CONTROL(FontSizeEdit), Kind::Edit, L"0", 80, 152, 33, 21, 0},
    {CONTROL(TransparencyEdit), Kind::Edit, L"0", 80, 176, 33, 21, 0},
    {CONTROL(ShowCmnProgressCheck), Kind::Check, L"Show overall progressbar", 8, 208, kAuto, kAuto,
     0},
    {CONTROL(ShowSummaryCheck), Kind::Check, L"Show summary", 8, 232, kAuto, kAuto, 0},
    {CONTROL(PlaySoundCheck), Kind::Check, L"Play sound", 8, 256, kAuto, kAuto, 0},
    {CONTROL(Color1Swatch), Kind::Swatch, L"", 123, 9, 18, 18, 0},
};

#undef CONTROL

const char* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Label:
      return "Static";
    case Kind::Edit:
      return "NoluEditBox";
    case Kind::Swatch:
      return "NoluColorSwatch";
    case Kind::Check:
      return "NoluCheckBox";
  }
  // Reached only with a value outside the enum; the empty name then matches no window class.
  return "";
}

// Measures on the screen's device context, which has to get its previous font back before it is
// released. The font still belongs to the caller and is not deleted here.
SIZE TextExtent(HFONT font, const wchar_t* text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

// Looks for a character of the Unicode block U+0400 to U+04FF; one is enough. Empty text gives
// false.
bool HasCyrillic(const wchar_t* text) {
  for (const wchar_t* c = text; *c; ++c) {
    if (*c >= 0x0400 && *c <= 0x04FF) return true;
  }
  return false;
}

// A failed ASSERT here leaves only this helper; the calling test goes on with the next control.
void ExpectDialogFont(HWND control, const ControlCase& c) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr) << c.name;
  LOGFONTA description{};
  ASSERT_TRUE(GetObjectA(font, sizeof description, &description)) << c.name;
  EXPECT_STREQ(description.lfFaceName, "MS Sans Serif") << c.name;
  // A positive height asks for the height of the character cell; a negative one would ask for that
  // of the characters alone, so the sign matters.
  EXPECT_EQ(description.lfHeight, 14) << c.name;
  EXPECT_EQ(description.lfWeight, FW_NORMAL) << c.name;
  // Cyrillic text needs a character set with its glyphs where the system's
  // own code page is another.
  const BYTE charset =
      HasCyrillic(c.caption) && GetACP() != 1251 ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
  // With code page 1252 the P1 label needs RUSSIAN_CHARSET. With 1251 the same label needs
  // DEFAULT_CHARSET, as "Play sound" does on every system.
  EXPECT_EQ(description.lfCharSet, charset) << c.name;
}

void ExpectStyle(HWND control, const ControlCase& c) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE));
  // WS_VISIBLE is the control's own bit. IsWindowVisible would not do here, as it is also false
  // while the parent is hidden.
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE)) << c.name;
  const bool tabStop = (style & WS_TABSTOP) != 0;
  switch (c.kind) {
    case Kind::Label:
      // The low bits of a static control's style hold one type number and not separate flags, so
      // they are masked out and compared as a whole.
      EXPECT_EQ(style & SS_TYPEMASK, c.alignment) << c.name;
      EXPECT_FALSE(tabStop) << c.name;
      break;
    case Kind::Edit:
      EXPECT_TRUE(style & ES_AUTOHSCROLL) << c.name;
      EXPECT_FALSE(style & (ES_MULTILINE | ES_NUMBER | ES_READONLY | ES_PASSWORD)) << c.name;
      EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE) << c.name;
      EXPECT_TRUE(tabStop) << c.name;
      // A new edit control stops typing at about 32K characters; a limit this high shows that it
      // has been lifted. Higher values pass too.
      EXPECT_GE(static_cast<DWORD>(SendMessageA(control, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu)
          << c.name << ": no length limit of its own";
      break;
    case Kind::Check:
      // The button type is a number as well: BS_AUTOCHECKBOX is 3 and includes the bit of
      // BS_CHECKBOX, which is 2, so testing single bits could not tell the two apart.
      EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX)) << c.name;
      EXPECT_TRUE(tabStop) << c.name;
      EXPECT_EQ(SendMessageA(control, BM_GETCHECK, 0, 0), BST_UNCHECKED) << c.name;
      break;
    case Kind::Swatch:
      EXPECT_FALSE(tabStop) << c.name;
      EXPECT_FALSE(style & (WS_BORDER | WS_DLGFRAME)) << c.name;
      EXPECT_FALSE(exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE)) << c.name;
      // Windows sends double-click messages only to windows whose class has CS_DBLCLKS. Without it
      // a swatch would see two plain clicks and could not open the colour dialog.
      EXPECT_TRUE(GetClassLongA(control, GCL_STYLE) & CS_DBLCLKS) << c.name;
      break;
  }
}

TEST_F(DialogTest, EveryControlHasItsKindCaptionPlaceSizeStyleAndFontInCreationOrder) {
  // A new child window goes below its siblings in the Z order, so walking down from the first
  // child follows the order of creation.
  HWND child = GetWindow(Window(), GW_CHILD);
  for (const ControlCase& c : kControls) {
    HWND control = c.window(Dialog());
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control, child) << c.name << " is not next in creation order";
    child = GetWindow(child, GW_HWNDNEXT);

    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    // Window class names do not depend on case, so neither does the comparison.
    EXPECT_EQ(_stricmp(className, ClassOf(c.kind)), 0) << c.name << " is a " << className;
    EXPECT_EQ(WindowTextW(control), std::wstring(c.caption)) << c.name;

    const RECT rect = ChildRect(control);
    EXPECT_EQ(rect.left, c.left) << c.name;
    EXPECT_EQ(rect.top, c.top) << c.name;
    int width = c.width;
    int height = c.height;
    // Testing the width is enough, since the table uses kAuto for both sizes or for neither.
    if (width == kAuto) {
      const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
      const SIZE text = TextExtent(font, c.caption);
      const bool isLabel = c.kind == Kind::Label;
      // The room around the text differs by kind. Text of 60 by 13 pixels gives a label of 61 by
      // 14 and a check box of 84 by 19.
      width = text.cx + (isLabel ? 1 : 24);
      height = text.cy + (isLabel ? 1 : 6);
    }
    EXPECT_EQ(rect.right - rect.left, width) << c.name;
    EXPECT_EQ(rect.bottom - rect.top, height) << c.name;

    ExpectStyle(control, c);
    // Swatches have no caption, so no font is expected of them.
    if (c.kind != Kind::Swatch) ExpectDialogFont(control, c);
  }
  // After the last row the walk must have run out of siblings.
  EXPECT_EQ(child, nullptr) << "a control more than the 23";
}

TEST_F(DialogTest, WindowIsAHiddenFixedTopmostToolOfItsOwnerCentredOnTheScreen) {
  EXPECT_EQ(WindowTextW(Window()), L"Parameters");
  EXPECT_EQ(GetWindow(Window(), GW_OWNER), owner);
  EXPECT_FALSE(IsWindowVisible(Window()));
  EXPECT_FALSE(IsParametersDialogShown());

  const DWORD style = static_cast<DWORD>(GetWindowLongA(Window(), GWL_STYLE));
  // Limits the comparison to these bits. The ones missing from the expected value, such as
  // WS_POPUP and WS_VISIBLE, must therefore be clear, while style bits outside the mask are
  // ignored.
  const DWORD interesting = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS |
                            WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP |
                            WS_CHILD | WS_VISIBLE;
  // No sizing frame, as the size is fixed: under Wine a window manager is told
  // the size limits only of a window without one.
  EXPECT_EQ(style & interesting,
            static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(Window(), GWL_EXSTYLE));
  const DWORD wanted = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOPMOST;
  EXPECT_EQ(exStyle & wanted, wanted);
  EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
  EXPECT_EQ(SendMessageA(Window(), WM_GETICON, ICON_BIG, 0), 0);

  RECT client{};
  GetClientRect(Window(), &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  EXPECT_EQ(client.right, 150);
  EXPECT_EQ(client.bottom, 279);
  RECT outer{};
  GetWindowRect(Window(), &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // The whole window is centred, frame included. The frame's thickness depends on the system, so
  // the position is worked out from the measured size.
  EXPECT_EQ(outer.left, CentredOffset(GetSystemMetrics(SM_CXSCREEN), width));
  EXPECT_EQ(outer.top, CentredOffset(GetSystemMetrics(SM_CYSCREEN), height));
}

TEST_F(DialogTest, ColoursAreTheSystemsFaceTextAndWindowColours) {
  // The handles can be compared because GetSysColorBrush returns the system's own brush for an
  // index and not a new one.
  EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(Window(), GCLP_HBRBACKGROUND)),
            GetSysColorBrush(COLOR_BTNFACE));
  struct Case {
    UINT message;
    HWND (*control)(ParametersDialogRecord&);
    int background;
  };
  // A check box asks for its colours with WM_CTLCOLORSTATIC, as a label does, and so gets the face
  // colour.
  const Case cases[] = {
      {WM_CTLCOLOREDIT, [](ParametersDialogRecord& d) { return d.P1Edit.Handle(); }, COLOR_WINDOW},
      {WM_CTLCOLORSTATIC, [](ParametersDialogRecord& d) { return d.P1Label.Handle(); },
       COLOR_BTNFACE},
      {WM_CTLCOLORSTATIC, [](ParametersDialogRecord& d) { return d.PlaySoundCheck.Handle(); },
       COLOR_BTNFACE},
  };
  for (const Case& c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Two unlikely colours to start with, so that the checks below pass only if the handler has
    // set both.
    SetTextColor(dc, 0x00123456);
    SetBkColor(dc, 0x00654321);
    // Sends what a control sends its parent before painting: the device context in wParam and the
    // control in lParam. The answer is the background brush.
    const LRESULT brush = SendMessageA(Window(), c.message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(c.control(Dialog())));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.background)) << c.message;
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT)) << c.message;
    EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background)) << c.message;
    DeleteDC(dc);
  }
}

TEST_F(DialogTest, PhaseLabelsKeepTheir1251BytesAndShowCyrillicGlyphs) {
  EXPECT_STREQ(kP1Caption, "P1, \xF1\xE5\xEA");
  EXPECT_EQ(kCaptionCodePage, 1251u);
  HWND labels[] = {Dialog().P1Label.Handle(), Dialog().P2Label.Handle(), Dialog().P3Label.Handle(),
                   Dialog().P4Label.Handle()};
  for (int i = 0; i < 4; ++i) {
    // Indexes run from 0 and label numbers from 1, so labels[0] must read "P1, " and the three
    // letters.
    const std::wstring expected = L"P" + std::to_wstring(i + 1) + L", \x0441\x0435\x043a";
    EXPECT_EQ(WindowTextW(labels[i]), expected);
    // Where the font has no glyph for a character, the label would show a box.
    HDC dc = GetDC(labels[i]);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(labels[i], WM_GETFONT, 0, 0)));
    WORD glyphs[3] = {};
    // Without GGI_MARK_NONEXISTING_GLYPHS a missing character would come back as the font's
    // default glyph and pass the check for 0xFFFF. The result is the number of characters
    // converted.
    ASSERT_EQ(GetGlyphIndicesW(dc, L"\x0441\x0435\x043a", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS),
              3u);
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF) << "label " << i + 1;
    SelectObject(dc, previous);
    ReleaseDC(labels[i], dc);
  }
}

TEST_F(DialogTest, StartsWithZerosClearChecksNoCallbackAndNoSuppression) {
  kit::EditBox* edits[] = {&Dialog().P1Edit,          &Dialog().P2Edit,     &Dialog().P3Edit,
                           &Dialog().P4Edit,          &Dialog().CyclesEdit, &Dialog().FontSizeEdit,
                           &Dialog().TransparencyEdit};
  for (kit::EditBox* edit : edits) EXPECT_EQ(edit->Text(), "0");
  EXPECT_FALSE(Dialog().ShowCmnProgressCheck.IsChecked());
  EXPECT_FALSE(Dialog().ShowSummaryCheck.IsChecked());
  EXPECT_FALSE(Dialog().PlaySoundCheck.IsChecked());
  EXPECT_FALSE(Dialog().OnParametersChanged);
  EXPECT_EQ(UpdateCount, 0);
  // Nothing to report to: a change is simply lost.
  Dialog().P1Edit.SetText("5");
  NotifyParametersChanged();
  EXPECT_EQ(reports, 0);
}

TEST_F(DialogTest, DestroyingTheRecordClearsTheInstanceAndItsWindows) {
  // The handles are copied while the record still exists, since they cannot be asked for after the
  // reset.
  HWND window = Window();
  HWND edit = Dialog().P1Edit.Handle();
  HWND label = Dialog().P1Label.Handle();
  slot.reset();
  EXPECT_EQ(ParametersDialog, nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_FALSE(IsWindow(label));
  // The free procedures find no dialog and do nothing.
  ShowParametersDialog();
  EXPECT_FALSE(IsParametersDialogShown());
  NotifyParametersChanged();
}

}  // namespace
