/*
 * Drives a live parameters dialog through window messages and key presses and checks what the user
 * and the change callback see. The tests hide and show the window, probe its fixed size and its
 * system menu, and count the reports raised by edits, clicks and writes. They share the fixture's
 * window and its `reports` counter; a test that judges the count calls InstallCallback first. Sent
 * messages have done their work when the sending call returns, while key presses and posted
 * commands need PumpUntil before their result can be read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_fixture.h"
#include "input.h"

namespace {

TEST_F(DialogTest, EveryCloseRequestOnlyHidesAndKeepsValuesAndPosition) {
  struct Case {
    const char* what;
    void (*close)(HWND window);
  };
  const Case cases[] = {
      {"WM_CLOSE", [](HWND window) { SendMessageA(window, WM_CLOSE, 0, 0); }},
      {"Close of the system menu",
       [](HWND window) { SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4", [](HWND) { PressKey(VK_F4, {VK_MENU}); }},
  };
  // Written once, before the loop, so a value lost by one way of closing shows up in that case's
  // own checks.
  Dialog().P3Edit.SetText("17");
  Dialog().Color2Swatch.SetColor(0x00123456);
  Dialog().ShowSummaryCheck.SetChecked(true);
  for (const Case& c : cases) {
    ShowInFront();
    // `reports` grows at the end of each round, so x moves on by 10 pixels per case. A dialog that
    // came back at one fixed spot, rather than where it was left, would fail the EqualRect check.
    SetWindowPos(Window(), nullptr, 100 + 10 * reports, 120, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT before{};
    GetWindowRect(Window(), &before);
    c.close(Window());
    // The two sent messages are finished by now, but the Alt+F4 key press may still be waiting as
    // input, so messages are pumped until the dialog is hidden.
    ASSERT_TRUE(PumpUntil([&] { return !IsParametersDialogShown(); })) << c.what;
    ASSERT_TRUE(IsWindow(Window())) << c.what;
    EXPECT_EQ(Dialog().P3Edit.Text(), "17") << c.what;
    EXPECT_EQ(Dialog().Color2Swatch.Color(), 0x00123456u) << c.what;
    EXPECT_TRUE(Dialog().ShowSummaryCheck.IsChecked()) << c.what;
    ShowParametersDialog();
    RECT after{};
    GetWindowRect(Window(), &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << c.what << ": shown again where it was";
    ++reports;  // only to move the next case elsewhere
  }
}

TEST_F(DialogTest, TheSizeIsFixedForTheFrameTheTrackingAndTheSystemMenu) {
  RECT outer{};
  GetWindowRect(Window(), &outer);
  const LONG width = outer.right - outer.left;
  const LONG height = outer.bottom - outer.top;
  MINMAXINFO info{};
  // Far wider limits than the dialog's size, so that finding the real size afterwards proves the
  // dialog wrote all four values itself.
  info.ptMinTrackSize = POINT{1, 1};
  info.ptMaxTrackSize = POINT{5000, 5000};
  SendMessageA(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, width);
  EXPECT_EQ(info.ptMinTrackSize.y, height);
  EXPECT_EQ(info.ptMaxTrackSize.x, width);
  EXPECT_EQ(info.ptMaxTrackSize.y, height);

  ShowParametersDialog();
  GetWindowRect(Window(), &outer);
  const LONG midX = (outer.left + outer.right) / 2;
  const LONG midY = (outer.top + outer.bottom) / 2;
  struct Point {
    LONG x, y;
  };
  // Four edge midpoints and four corners. The right and bottom of a window rectangle lie one pixel
  // outside the window, hence the -1.
  const Point edges[] = {{outer.left, midY},
                         {outer.right - 1, midY},
                         {midX, outer.top},
                         {midX, outer.bottom - 1},
                         {outer.left, outer.top},
                         {outer.right - 1, outer.top},
                         {outer.left, outer.bottom - 1},
                         {outer.right - 1, outer.bottom - 1}};
  for (const Point& edge : edges) {
    const LPARAM at = MAKELPARAM(edge.x, edge.y);
    const LRESULT hit = SendMessageA(Window(), WM_NCHITTEST, 0, at);
    // The hit codes for sizing borders and corners run without a gap from HTLEFT to HTBOTTOMRIGHT,
    // so one range test covers them.
    EXPECT_TRUE(hit < HTLEFT || hit > HTBOTTOMRIGHT)
        << edge.x << "," << edge.y << " offers sizing: " << hit;
  }
  // Halfway down the title bar, below the frame: it must still answer HTCAPTION, or the window
  // could not be dragged.
  const LPARAM caption = MAKELPARAM(
      midX, outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
  EXPECT_EQ(SendMessageA(Window(), WM_NCHITTEST, 0, caption), HTCAPTION);
  EXPECT_EQ(SendMessageA(Window(), WM_NCHITTEST, 0, MAKELPARAM(midX, midY)), HTCLIENT);

  HMENU menu = GetSystemMenu(Window(), FALSE);
  EXPECT_TRUE(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED) << "after construction";
  for (UINT message : {WM_INITMENU, WM_INITMENUPOPUP}) {
    // Size is enabled again before each message, so grey afterwards can only come from the
    // dialog's answer to that message.
    EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_ENABLED);
    // For WM_INITMENUPOPUP a high word of TRUE marks the popup as the window menu; WM_INITMENU has
    // no use for lParam.
    const LPARAM isSystemMenu = message == WM_INITMENUPOPUP ? MAKELPARAM(0, TRUE) : 0;
    SendMessageA(Window(), message, reinterpret_cast<WPARAM>(menu), isSystemMenu);
    EXPECT_TRUE(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED) << message;
  }
}

// Reads Size as the system menu's window is about to paint itself, the moment
// the user first sees it, and then closes the menu.
struct MenuPaintProbe {
  // Static because a hook procedure gets no context argument. The test sets `window` and clears
  // `sawPaint` before it installs the hook.
  static UINT sizeState;
  static bool sawPaint;
  static HWND window;
  static LRESULT CALLBACK Look(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    char name[8] = {};
    // Menu windows have the class #32768. The name and its terminator take 7 of the 8 bytes; a
    // longer class name is cut to 7 characters and so cannot match. Testing `code` first keeps
    // `sent` unread unless it is valid.
    if (code == HC_ACTION && !sawPaint && sent->message == WM_PAINT &&
        GetClassNameA(sent->hwnd, name, sizeof name) && std::strcmp(name, "#32768") == 0) {
      sawPaint = true;
      sizeState = GetMenuState(GetSystemMenu(window, FALSE), SC_SIZE, MF_BYCOMMAND);
      // Ends the menu's modal loop from within. The loop runs inside the test's pump, which gets
      // control back only when the menu closes.
      EndMenu();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
};
UINT MenuPaintProbe::sizeState = 0;
bool MenuPaintProbe::sawPaint = false;
HWND MenuPaintProbe::window = nullptr;

TEST_F(DialogTest, SizeIsGreyedInTheOpenSystemMenu) {
  ShowInFront();
  EnableMenuItem(GetSystemMenu(Window(), FALSE), SC_SIZE, MF_BYCOMMAND | MF_ENABLED);
  MenuPaintProbe::window = Window();
  MenuPaintProbe::sawPaint = false;
  HHOOK hook =
      SetWindowsHookExA(WH_CALLWNDPROC, &MenuPaintProbe::Look, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // Alt+Space: the menu runs its own loop until the probe ends it.
  PostMessageA(Window(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
  const bool painted = PumpUntil([] { return MenuPaintProbe::sawPaint; });
  // Unhooked before the assertion, since a failed ASSERT returns at once and would leave the hook
  // in place for later tests.
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(painted) << "the system menu was not drawn";
  // GetMenuState answers -1 for a missing item, and with all bits set that value would also pass
  // the MF_GRAYED test below.
  EXPECT_NE(MenuPaintProbe::sizeState, static_cast<UINT>(-1)) << "Size is in the menu";
  EXPECT_TRUE(MenuPaintProbe::sizeState & MF_GRAYED);
  EXPECT_TRUE(PumpUntil([] { return !FindWindowA("#32768", nullptr); })) << "the menu closed";
}

TEST_F(DialogTest, BeginUpdateTwiceNeedsEndUpdateTwiceAndDropsWhatCameBetween) {
  InstallCallback();
  BeginUpdate();
  BeginUpdate();
  EXPECT_EQ(UpdateCount, 2);
  Dialog().P1Edit.SetText("1");
  // The count drops from 2 to 1, still above 0, so neither the write of "2" nor the direct
  // notification is reported.
  EndUpdate();
  Dialog().P1Edit.SetText("2");
  NotifyParametersChanged();
  EXPECT_EQ(reports, 0);
  EndUpdate();
  EXPECT_EQ(UpdateCount, 0);
  EXPECT_EQ(reports, 0) << "EndUpdate repeats nothing";
  Dialog().P1Edit.SetText("3");
  EXPECT_EQ(reports, 1);
  // The counter takes any value, and only above 0 does it suppress.
  EndUpdate();
  EXPECT_EQ(UpdateCount, -1);
  NotifyParametersChanged();
  EXPECT_EQ(reports, 2);
}

TEST_F(DialogTest, EveryEditIsReportedOnceWithTheNewText) {
  InstallCallback();
  HWND edit = Dialog().P1Edit.Handle();
  Dialog().P1Edit.SetText("");
  ASSERT_EQ(reports, 1) << "writing the text reports like typing";
  // Drops the report of the clearing write, so that the count and the recorded texts start with
  // the first typed character.
  reports = 0;
  p1AtReport.clear();
  for (char typed : {'1', '2', 'a'}) SendMessageA(edit, WM_CHAR, typed, 1);
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  ASSERT_EQ(reports, 4);
  EXPECT_EQ(p1AtReport[0], "1");
  EXPECT_EQ(p1AtReport[1], "12");
  EXPECT_EQ(p1AtReport[2], "12a") << "letters stay and are reported like digits";
  EXPECT_EQ(p1AtReport[3], "12");
}

// What a check box showed at each report.
struct Probe {
  // Reads the box inside the callback: a report sent before the toggle would record the old state.
  static void Record(Probe& self, const ParametersDialogRecord&) {
    self.states.push_back(self.box->IsChecked());
  }
  kit::CheckBox* box;
  std::vector<bool> states;
};

TEST_F(DialogTest, ChecksReportTheirClicksAfterTheToggleButNotTheirWrites) {
  InstallCallback();
  Probe probe{&Dialog().ShowCmnProgressCheck, {}};
  // The test's own callback now receives the reports, so it is `probe.states` that counts them
  // here.
  Dialog().OnParametersChanged = kit::Bind<&Probe::Record>(probe);
  Dialog().ShowCmnProgressCheck.SetChecked(true);
  EXPECT_TRUE(probe.states.empty()) << "a write raises no click";
  SendMessageA(Dialog().ShowCmnProgressCheck.Handle(), BM_CLICK, 0, 0);
  SendMessageA(Dialog().ShowCmnProgressCheck.Handle(), BM_CLICK, 0, 0);
  // The box starts checked by the write above, so two clicks record false, then true, and the
  // space bar later records false again.
  ASSERT_EQ(probe.states.size(), 2u);
  EXPECT_FALSE(probe.states[0]);
  EXPECT_TRUE(probe.states[1]);

  ShowInFront();
  SetFocus(Dialog().ShowCmnProgressCheck.Handle());
  PressKey(VK_SPACE);
  ASSERT_TRUE(PumpUntil([&] { return probe.states.size() == 3; })) << "the space bar toggles";
  EXPECT_FALSE(probe.states[2]);
}

TEST_F(DialogTest, SwatchWritesNeitherReportNorRepaint) {
  InstallCallback();
  ShowInFront();
  HWND swatch = Dialog().Color3Swatch.Handle();
  // Paints whatever is pending. The update region is then empty, and a later non-empty one could
  // only come from SetColor.
  UpdateWindow(swatch);
  Dialog().Color3Swatch.SetColor(0x00ABCDEF);
  EXPECT_EQ(Dialog().Color3Swatch.Color(), 0x00ABCDEFu);
  EXPECT_FALSE(GetUpdateRect(swatch, nullptr, FALSE));
  EXPECT_EQ(reports, 0);
}

bool PutOnClipboard(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // The clipboard requires movable memory, and CF_TEXT ends at a null, hence the extra byte.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  // On success the system owns the memory, so it must not be freed here.
  const bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

TEST_F(DialogTest, APastedOrWrittenTextOfAnyLengthIsKeptWholeAndReportedOnce) {
  InstallCallback();
  // An edit control's default limit is about 32,000 characters, so 40000 passes only if the limit
  // was raised. The 'x' in the middle would expose any filtering of non-digits.
  for (std::size_t length : {5000u, 40000u}) {
    std::string text(length, '7');
    text[length / 2] = 'x';
    ASSERT_TRUE(PutOnClipboard(Window(), text));
    HWND edit = Dialog().CyclesEdit.Handle();
    // Selects the old text so that the paste replaces it; otherwise the second round would add to
    // the 5000 characters of the first.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    reports = 0;
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(reports, 1) << length;
    EXPECT_EQ(Dialog().CyclesEdit.Text(), text) << length;
  }
  const std::string written(40000, '3');
  reports = 0;
  Dialog().FontSizeEdit.SetText(written.c_str());
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Dialog().FontSizeEdit.Text(), written);
}

TEST_F(DialogTest, ShowingActivatesAndHidingKeepsEverything) {
  Dialog().TransparencyEdit.SetText("200");
  ShowInFront();
  EXPECT_TRUE(IsParametersDialogShown());
  EXPECT_EQ(GetActiveWindow(), Window());
  HideParametersDialog();
  EXPECT_FALSE(IsParametersDialogShown());
  EXPECT_EQ(Dialog().TransparencyEdit.Text(), "200");
  // Showing a shown dialog that lost the activation activates it again.
  ShowParametersDialog();
  // Takes the activation away while the dialog stays visible, so the next call has only the
  // activation to restore.
  SetActiveWindow(owner);
  ShowParametersDialog();
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == Window(); }));
}

}  // namespace
