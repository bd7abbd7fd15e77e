#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "measure/process_windows.h"
#include "measure/screen.h"
#include "measure/wait_for.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/in_process/pump_until.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/nolu_process.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/synthetic_input.h"

namespace {

// How the program's tray icon reports to its application window.
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr WPARAM kTrayIconId = 1;
// Longer than two ticks of the one-second clock.
constexpr DWORD kStillForMs = 2500;

// Answers once the bar's pixels have not changed for kStillForMs; false if
// they keep changing until the deadline.
bool BarStandsStill(HWND window, DWORD deadlineMs = 20000) {
  std::vector<COLORREF> last = MiddleRow(window);
  DWORD lastChange = GetTickCount();
  return WaitFor(
      [&] {
        std::vector<COLORREF> now = MiddleRow(window);
        if (now != last) {
          last = now;
          lastChange = GetTickCount();
        }
        return GetTickCount() - lastChange >= kStillForMs;
      },
      deadlineMs);
}

bool CursorAt(int x, int y) {
  POINT cursor{};
  GetCursorPos(&cursor);
  return cursor.x == x && cursor.y == y;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Whether the notification area holds the icon of this application window.
bool IconShown(HWND applicationWindow) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = applicationWindow;
  data.uID = kTrayIconId;
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// Where the hidden bar waits while it owns its menu.
int BelowEveryMonitor() {
  return GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) + 50;
}

class MenuEndToEnd : public NoluCopyFixture {
 protected:
  void SetUp() override {
    NoluCopyFixture::SetUp();
    // Off the bar: the summary text under the cursor would keep changing.
    SetCursorPos(0, 0);
  }
};

TEST_F(MenuEndToEnd, CtrlPPausesTheBarAndCtrlPAgainResumesIt) {
  NoluProcess nolu(exe);
  HWND bar = nolu.WaitForMainWindow();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(MakeForeground(bar));
  const std::vector<COLORREF> first = MiddleRow(bar);
  ASSERT_TRUE(WaitFor([&] { return MiddleRow(bar) != first; })) << "the bar runs";

  SendKey('P', true);
  EXPECT_TRUE(BarStandsStill(bar)) << "paused";
  const std::vector<COLORREF> paused = MiddleRow(bar);
  EXPECT_EQ(OpenMenuOf(ProcessOf(bar)), nullptr) << "the accelerator opens no menu";

  ASSERT_TRUE(MakeForeground(bar));
  SendKey('P', true);
  EXPECT_TRUE(WaitFor([&] { return MiddleRow(bar) != paused; })) << "counting again";

  ASSERT_TRUE(ClosesCleanly(nolu, bar));
}

TEST_F(MenuEndToEnd, VisibleFromTheBarsMenuHidesItAndTheTrayDoubleClickShowsItAtItsPlace) {
  NoluProcess nolu(exe);
  HWND bar = nolu.WaitForMainWindow();
  ASSERT_NE(bar, nullptr);
  HWND application = nolu.ApplicationWindow();
  ASSERT_NE(application, nullptr);
  const RECT before = RectOf(bar);
  ASSERT_TRUE(MakeForeground(bar));

  const int x = (before.left + before.right) / 2, y = (before.top + before.bottom) / 2;
  SendMouse(MOUSEEVENTF_MOVE, x, y);
  ASSERT_TRUE(WaitFor([&] { return CursorAt(x, y); }));
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  SendMouse(MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuOf(ProcessOf(bar))) != nullptr; }))
      << "a right-button release on the bar opens the menu";
  const RECT menuRect = RectOf(menu);
  EXPECT_EQ(menuRect.left, x);
  EXPECT_EQ(menuRect.top, y);

  SendKey('V');  // the mnemonic of "&Visible", which is checked: the bar hides
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(bar); }));
  EXPECT_EQ(OpenMenuOf(ProcessOf(bar)), nullptr);

  PostMessageA(application, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(bar) != FALSE; }));
  EXPECT_TRUE(SameRect(before, RectOf(bar))) << "at its old place";

  // A restarted shell has forgotten the icon and announces itself.
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = application;
  icon.uID = kTrayIconId;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &icon)) << "the program's icon was shown";
  ASSERT_FALSE(IconShown(application));
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(WaitFor([&] { return IconShown(application); })) << "the icon is added again";

  ASSERT_TRUE(ClosesCleanly(nolu, bar));
}

// Shown again, the bar comes in front of the program the user was in, here a
// window of this test's process. Its thread is pumped while the test waits, as
// a program in front would be.
TEST_F(MenuEndToEnd, ShowingTheHiddenBarBringsItInFrontOfAnotherProgram) {
  NoluProcess nolu(exe);
  HWND bar = nolu.WaitForMainWindow();
  ASSERT_NE(bar, nullptr);
  HWND application = nolu.ApplicationWindow();
  ASSERT_NE(application, nullptr);
  HWND other =
      CreateWindowExA(0, "STATIC", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200,
                      600, 400, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);

  struct Case {
    const char* what;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"double-click on the tray icon",
       [&] { PostMessageA(application, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK); }},
      {"Visible of the tray menu",
       [&] {
         PostMessageA(application, kTrayMessage, kTrayIconId, WM_RBUTTONUP);
         ASSERT_TRUE(PumpUntil([&] { return OpenMenuOf(ProcessOf(bar)) != nullptr; }));
         SendKey('V');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PostMessageA(application, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(bar); })) << "hidden first";
    SetForegroundWindow(other);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other; }));
    c.show();
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(bar) && GetForegroundWindow() == bar; }))
        << "visible: " << IsWindowVisible(bar) << ", foreground: "
        << (GetForegroundWindow() == other ? "the other program" : "another window");
  }
  DestroyWindow(other);

  ASSERT_TRUE(ClosesCleanly(nolu, bar));
}

TEST_F(MenuEndToEnd, ExitFromTheTrayMenuWhileHiddenWritesTheSettingsAndEnds) {
  NoluProcess nolu(exe);
  HWND bar = nolu.WaitForMainWindow();
  ASSERT_NE(bar, nullptr);
  HWND application = nolu.ApplicationWindow();
  ASSERT_NE(application, nullptr);
  const RECT before = RectOf(bar);

  PostMessageA(application, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(bar); }));
  ASSERT_FALSE(FileExists(ini));

  SetCursorPos(400, 300);
  ASSERT_TRUE(WaitFor([] { return CursorAt(400, 300); }));
  PostMessageA(application, kTrayMessage, kTrayIconId, WM_RBUTTONUP);
  HWND menu = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuOf(ProcessOf(bar))) != nullptr; }));
  EXPECT_EQ(RectOf(menu).left, 400);
  EXPECT_EQ(RectOf(menu).top, 300);
  // The bar owns the menu from below every monitor, where nobody sees it.
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_EQ(RectOf(bar).top, BelowEveryMonitor());
  EXPECT_EQ(RectOf(bar).left, before.left);

  SendKey('E');
  ASSERT_TRUE(EndsCleanly(nolu));
  ASSERT_TRUE(FileExists(ini));
  // Written with the bar back at its place, not where it owned the menu.
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormLeft", -1, ini.c_str()), before.left);
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormTop", -1, ini.c_str()), before.top);
}

// Ended while the menu of the hidden bar is open: the file gets the bar's own
// place, not the one below the screens where it owns the menu.
TEST_F(MenuEndToEnd, EndedWhileTheHiddenBarsMenuIsOpenTheFileKeepsTheBarsPlace) {
  enum class Ending { kCloseOfTheApplicationWindow, kEndOfTheSession };
  for (Ending ending : {Ending::kCloseOfTheApplicationWindow, Ending::kEndOfTheSession}) {
    SCOPED_TRACE(ending == Ending::kEndOfTheSession ? "end of the session" : "close");
    DeleteFileA(ini.c_str());
    NoluProcess nolu(exe);
    HWND bar = nolu.WaitForMainWindow();
    ASSERT_NE(bar, nullptr);
    HWND application = nolu.ApplicationWindow();
    ASSERT_NE(application, nullptr);
    const RECT before = RectOf(bar);
    PostMessageA(application, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(bar); }));

    PostMessageA(application, kTrayMessage, kTrayIconId, WM_RBUTTONUP);
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(ProcessOf(bar)) != nullptr; }));
    ASSERT_EQ(RectOf(bar).top, BelowEveryMonitor());

    if (ending == Ending::kCloseOfTheApplicationWindow) {
      PostMessageA(application, WM_CLOSE, 0, 0);
    } else {
      for (HWND each : {application, bar}) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(each, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                            &answer);
        SendMessageTimeoutA(each, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                            &answer);
      }
      ASSERT_TRUE(WaitFor([&] { return FileExists(ini); }));
      PostMessageA(bar, WM_CLOSE, 0, 0);  // the session would end the process
    }
    ASSERT_TRUE(EndsCleanly(nolu));
    EXPECT_EQ(GetPrivateProfileIntA("Main", "FormLeft", -1, ini.c_str()), before.left);
    EXPECT_EQ(GetPrivateProfileIntA("Main", "FormTop", -1, ini.c_str()), before.top);
  }
}

}  // namespace
