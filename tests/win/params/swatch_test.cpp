/*
 * Checks how a colour swatch of the Parameters dialog paints itself and how a double-click on it
 * leads to the colour dialog and back. Tests on the SwatchTest fixture swap the kit::chooseColor
 * pointer for a fake whose static members hold both the recorded requests and the reply to give.
 * Such a test sets the reply, double-clicks, then compares the requests, the swatch's colour and
 * the fixture's count of reports. Queued input needs the dialog in front and a message pump, while
 * a sent WM_LBUTTONDBLCLK has been handled on return. The final test keeps the system's dialog and
 * drives it from a timer.
 */
#include <windows.h>
#include <commdlg.h>
#include <colordlg.h>

#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "input.h"
#include "ui/kit/color_dialog.h"

namespace {

// Stands for ChooseColorA: records each request and answers as told.
struct FakeColorDialog {
  struct Request {
    HWND owner;
    COLORREF initial;
    DWORD flags;
    std::vector<COLORREF> custom;
  };
  static std::vector<Request> requests;
  static bool confirm;
  static COLORREF answer;

  // Copies the request before touching it, custom colours included, because the structure and its
  // array belong to the caller and are overwritten below. On a refusal rgbResult stays as it came.
  static BOOL WINAPI Choose(LPCHOOSECOLORA request) {
    Request seen{request->hwndOwner, request->rgbResult, request->Flags,
                 std::vector<COLORREF>(request->lpCustColors, request->lpCustColors + 16)};
    requests.push_back(seen);
    // The user defines custom colours in every use.
    for (int i = 0; i < 16; ++i) request->lpCustColors[i] = 0x00010101 * static_cast<COLORREF>(i);
    if (!confirm) return FALSE;
    request->rgbResult = answer;
    return TRUE;
  }
};
std::vector<FakeColorDialog::Request> FakeColorDialog::requests;
bool FakeColorDialog::confirm = true;
COLORREF FakeColorDialog::answer = 0;

// The hook is a process-wide pointer, so it is put back after each test; otherwise later tests on
// the plain DialogTest fixture would reach the fake. SetUp resets the requests and `confirm` but
// not `answer`, so a test that confirms sets its own answer.
class SwatchTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    InstallCallback();
    FakeColorDialog::requests.clear();
    FakeColorDialog::confirm = true;
    kit::chooseColor = &FakeColorDialog::Choose;
  }
  void TearDown() override {
    kit::chooseColor = kit::systemChooseColor;
    DialogTest::TearDown();
  }
};

// Paints a swatch of the given size into a bitmap and reads three pixels.
struct Painted {
  COLORREF corner, farCorner, inside;
};
Painted PaintInto(const ColorSwatch& swatch, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, not the memory DC: a new memory DC holds a monochrome bitmap, and a
  // bitmap compatible with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  // The white ground makes a black corner pixel proof that the outline was drawn there.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PaintSwatch(swatch, dc, width, height);
  Painted painted{GetPixel(dc, 0, 0), GetPixel(dc, width - 1, height - 1),
                  GetPixel(dc, width / 2, height / 2)};
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return painted;
}

TEST_F(SwatchTest, PaintFillsTheColourInsideABlackOutline) {
  struct Case {
    COLORREF word, drawn;
  };
  const Case cases[] = {
      {0x00FF8C1A, 0x00FF8C1A},
      {0x00FFFFFF, 0x00FFFFFF},
      {0x80000000 | COLOR_HIGHLIGHT, GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const Case& c : cases) {
    Dialog().Color1Swatch.SetColor(c.word);
    // At 18 by 17 the pixels read are (0, 0), (17, 16) and (9, 8).
    const Painted painted = PaintInto(Dialog().Color1Swatch, 18, 17);
    EXPECT_EQ(painted.corner, 0x00000000u) << std::hex << c.word;
    EXPECT_EQ(painted.farCorner, 0x00000000u) << std::hex << c.word;
    EXPECT_EQ(painted.inside, c.drawn) << std::hex << c.word;
  }
}

TEST_F(SwatchTest, OnlyADoubleClickOfAnyButtonOpensTheColourDialogAtTheSwatchsColour) {
  // Cancelling keeps the swatch's colour, so all three double-clicks below must ask for the same
  // initial colour.
  FakeColorDialog::confirm = false;
  Dialog().Color4Swatch.SetColor(0x00AA9902);
  ShowInFront();
  const POINT centre = CentreOf(Dialog().Color4Swatch.Handle());

  ClickAt(centre);
  // A click on a swatch takes no focus; wait until the release has arrived.
  ASSERT_TRUE(PumpUntil([] { return GetKeyState(VK_LBUTTON) >= 0; }));
  Sleep(GetDoubleClickTime() + 50);  // so that the next clicks are no double-click with it
  PumpUntil([] { return true; });
  EXPECT_TRUE(FakeColorDialog::requests.empty()) << "a single click does nothing";

  struct Button {
    DWORD down, up;
  };
  const Button buttons[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                            {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                            {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};
  std::size_t expected = 0;
  for (const Button& button : buttons) {
    DoubleClickAt(centre, button.down, button.up);
    ++expected;
    ASSERT_TRUE(PumpUntil([&] { return FakeColorDialog::requests.size() == expected; }))
        << "button " << button.down;
    Sleep(GetDoubleClickTime() + 50);
    PumpUntil([] { return true; });
  }
  // Counted again after the last wait, which catches an extra dialog that opened late.
  ASSERT_EQ(FakeColorDialog::requests.size(), 3u) << "one dialog per double-click";
  for (const FakeColorDialog::Request& request : FakeColorDialog::requests) {
    EXPECT_EQ(request.owner, Window());
    EXPECT_EQ(request.initial, 0x00AA9902u);
    EXPECT_EQ(request.flags & (CC_RGBINIT | CC_FULLOPEN),
              static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN));
  }
  EXPECT_EQ(reports, 0) << "Cancel reports nothing";
  EXPECT_EQ(Dialog().Color4Swatch.Color(), 0x00AA9902u);
}

// The colour dialog knows no system colours: it opens on the colour the
// swatch shows, not on the word's raw bits (near black for a system colour).
TEST_F(SwatchTest, TheColourDialogOpensOnTheDrawnColour) {
  FakeColorDialog::confirm = false;
  ColorSwatch& swatch = Dialog().Color3Swatch;
  struct Case {
    COLORREF word, shown;
  };
  const Case cases[] = {{0x00AA9902, 0x00AA9902},
                        {0x80000000 | COLOR_HIGHLIGHT, GetSysColor(COLOR_HIGHLIGHT)},
                        {0x80000000 | COLOR_BTNFACE, GetSysColor(COLOR_BTNFACE)}};
  for (const Case& c : cases) {
    swatch.SetColor(c.word);
    SendMessageA(swatch.Handle(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 3));
    ASSERT_FALSE(FakeColorDialog::requests.empty());
    EXPECT_EQ(FakeColorDialog::requests.back().initial, c.shown) << std::hex << c.word;
    EXPECT_EQ(swatch.Color(), c.word) << "Cancel keeps the system colour";
  }
}

TEST_F(SwatchTest, OkStoresRepaintsAndReportsEvenTheSameColourCancelChangesNothing) {
  ShowInFront();
  ColorSwatch& swatch = Dialog().ColorbSwatch;
  swatch.SetColor(0x00FFFFFF);
  struct Case {
    bool confirm;
    COLORREF answer;
    COLORREF expected;
    int reports;
  };
  // `reports` is a running total over the cases: 1, 2, then still 2. The last case offers white
  // but cancels, so the colour stays 0x00102030.
  const Case cases[] = {
      {true, 0x00102030, 0x00102030, 1},
      {true, 0x00102030, 0x00102030, 2},  // the same colour again still reports
      {false, 0x00FFFFFF, 0x00102030, 2},
  };
  for (const Case& c : cases) {
    // Flushes any pending paint first. Without this, the repaint asked for by the previous OK
    // could still be pending in the Cancel case and look like a new one.
    UpdateWindow(swatch.Handle());
    FakeColorDialog::confirm = c.confirm;
    FakeColorDialog::answer = c.answer;
    SendMessageA(swatch.Handle(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(swatch.Color(), c.expected);
    EXPECT_EQ(reports, c.reports);
    // With no rectangle passed, GetUpdateRect just tells whether an update region is pending. A
    // hidden window has none, which is why the dialog is shown first.
    EXPECT_EQ(GetUpdateRect(swatch.Handle(), nullptr, FALSE) != FALSE, c.confirm)
        << "repainted only after OK";
  }
  // Custom colours the user defined are white again at every opening.
  ASSERT_EQ(FakeColorDialog::requests.size(), 3u);
  // The fake leaves greys from 0 to 0x000F0F0F in the array, so custom colours carried over from
  // one opening to the next would fail here.
  for (const FakeColorDialog::Request& request : FakeColorDialog::requests) {
    for (COLORREF custom : request.custom) EXPECT_EQ(custom, 0x00FFFFFFu);
  }
  EXPECT_EQ(FakeColorDialog::requests[1].initial, 0x00102030u);
}

// The system's own colour dialog, looked at from a thread timer inside its
// modal loop, and cancelled.
struct RealDialogProbe {
  static HWND dialog;  // the Parameters window, the owner
  static bool found;
  static bool ownerDisabled;
  static int red, green, blue;
  // Called for each top-level window of the thread; TRUE goes on to the next and FALSE stops.
  // Class #32770 is shared by the system's dialogs, so the owner is compared too. A dialog not yet
  // visible is left for a later timer tick. The cancel is posted, so this callback returns before
  // the dialog closes.
  static BOOL CALLBACK FindOwned(HWND window, LPARAM) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") != 0 || GetWindow(window, GW_OWNER) != dialog) return TRUE;
    if (!IsWindowVisible(window)) return TRUE;
    found = true;
    ownerDisabled = !IsWindowEnabled(dialog);
    red = static_cast<int>(GetDlgItemInt(window, COLOR_RED, nullptr, FALSE));
    green = static_cast<int>(GetDlgItemInt(window, COLOR_GREEN, nullptr, FALSE));
    blue = static_cast<int>(GetDlgItemInt(window, COLOR_BLUE, nullptr, FALSE));
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return FALSE;
  }
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    // Once the dialog has been found, later ticks do nothing, so the readings stay and no second
    // cancel is posted.
    if (!found) EnumThreadWindows(GetCurrentThreadId(), &FindOwned, 0);
  }
};
HWND RealDialogProbe::dialog = nullptr;
bool RealDialogProbe::found = false;
bool RealDialogProbe::ownerDisabled = false;
int RealDialogProbe::red = -1;
int RealDialogProbe::green = -1;
int RealDialogProbe::blue = -1;

// Built on DialogTest rather than SwatchTest, so that chooseColor still points to the system's
// dialog.
TEST_F(DialogTest, TheSystemColourDialogOpensAtTheSwatchsColourOwnedByTheDisabledDialog) {
  InstallCallback();
  ShowInFront();
  Dialog().Color2Swatch.SetColor(RGB(240, 60, 136));
  RealDialogProbe::dialog = Window();
  RealDialogProbe::found = false;
  // Without a window the requested id is ignored, and KillTimer needs the id returned here.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &RealDialogProbe::Look);
  // Returns when the probe has cancelled the dialog; a dialog that cannot
  // open returns at once.
  PickSwatchColor(Dialog().Color2Swatch);
  // Stopped before the first assertion that can leave the test, so the timer does not outlive it.
  KillTimer(nullptr, timer);
  ASSERT_TRUE(RealDialogProbe::found) << "the colour dialog did not open";
  EXPECT_TRUE(RealDialogProbe::ownerDisabled);
  EXPECT_EQ(RealDialogProbe::red, 240);
  EXPECT_EQ(RealDialogProbe::green, 60);
  EXPECT_EQ(RealDialogProbe::blue, 136);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(Dialog().Color2Swatch.Color(), RGB(240, 60, 136));
  EXPECT_TRUE(IsWindowEnabled(Window()));
}

}  // namespace
