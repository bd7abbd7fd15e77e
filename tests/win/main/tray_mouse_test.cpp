#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "store/exchange_settings_file.h"
#include "tests/support/in_process/menu_items.h"
#include "tray_fixture.h"
#include "ui/main/main_window_settings.h"

namespace {

class TrayMouseTest : public ShownMainWindowTest {
 protected:
  // Hides the bar, opens its menu from the tray, runs `meanwhile` once the
  // menu is up and closes it; answers whether `meanwhile` ran.
  static bool WhileTheHiddenBarsMenuIsOpen(const std::function<void()>& meanwhile) {
    ToggleMainWindow(Main());
    bool ran = false;
    onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
      if (message != WM_ENTERIDLE || wParam != MSGF_MENU || ran) return;
      ran = true;
      meanwhile();
      EndMenu();
    };
    SendTrayMouse(WM_RBUTTONUP);
    onMessage = nullptr;
    return ran;
  }
};

TEST_F(TrayMouseTest, DoubleClickHidesAndShowsTheWindowAtItsPlace) {
  SendTrayMouse(WM_LBUTTONDBLCLK);
  EXPECT_FALSE(IsWindowVisible(Window()));
  EXPECT_FALSE(Menu().IsChecked(kVisibleItem));
  SendTrayMouse(WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_TRUE(Menu().IsChecked(kVisibleItem));
  EXPECT_TRUE(SameBounds(home, GetMainWindowBounds(Main())));
}

TEST_F(TrayMouseTest, SingleClicksMovesAndOtherButtonsDoNothing) {
  for (UINT mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
                     WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MOUSEWHEEL}) {
    SCOPED_TRACE(mouse);
    SendTrayMouse(mouse);
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_TRUE(Menu().IsChecked(kVisibleItem));
    EXPECT_FALSE(IsPauseChecked(Main()));
  }
  EXPECT_EQ(0, Count(WM_INITMENUPOPUP));
  EXPECT_TRUE(SameBounds(home, GetMainWindowBounds(Main())));
}

// What the menu's surroundings look like while it is open.
struct WhileOpen {
  bool seen = false;
  bool visible = false;
  bool foreground = false;
  bool parametersChecked = true;
  WindowBounds bounds;
  bool anyMonitorShowsTheBar = true;
  WindowBounds saved;  // what a save at this moment writes
  RECT menu{};
};

std::string TempIniPath() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "nolu_tray_menu_test.ini";
}

// The bounds a save writes while the menu is open: the program's close and
// the end of the session save through this routine.
WindowBounds SavedNow(MainWindow& mainWindow) {
  const std::string path = TempIniPath();
  DeleteFileA(path.c_str());
  MainWindowSettings settings(mainWindow);
  ExchangeSettingsFile(true, path, settings);
  const auto read = [&](const char* key) {
    return static_cast<std::int32_t>(GetPrivateProfileIntA("Main", key, -1, path.c_str()));
  };
  const WindowBounds saved{read("FormLeft"), read("FormTop"), read("FormWidth"),
                           read("FormHeight")};
  DeleteFileA(path.c_str());
  return saved;
}

struct MenuCase {
  const char* name;
  bool startHidden;
  UINT keyMessage;  // posted into the open menu: WM_KEYDOWN or WM_CHAR
  WPARAM key;
  bool shownAfter;
  bool pausedAfter;
};

class TrayMenuTest : public ShownMainWindowTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(TrayMenuTest, RightReleaseOpensTheMenuAtTheCursorThenRestoresTheWindowAndRunsTheChoice) {
  const MenuCase& c = GetParam();
  if (c.startHidden) ToggleMainWindow(Main());
  ASSERT_EQ(!c.startHidden, IsWindowVisible(Window()) != FALSE);
  SetCursorPos(300, 200);
  ASSERT_TRUE(PumpUntil([] {
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor.x == 300 && cursor.y == 200;
  }));
  // Only the dialog's state decides this mark, whatever it was before.
  Menu().SetChecked(kParametersItem, true);

  WhileOpen open;
  constexpr UINT_PTR kSafetyTimer = 7;
  onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !open.seen) {
      open.seen = true;
      open.visible = IsWindowVisible(Window()) != FALSE;
      // The bar's menu's owner, a window of this thread.
      open.foreground =
          GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == GetCurrentThreadId();
      open.parametersChecked = Menu().IsChecked(kParametersItem);
      open.bounds = GetMainWindowBounds(Main());
      const RECT bar{open.bounds.left, open.bounds.top, open.bounds.left + open.bounds.width,
                     open.bounds.top + open.bounds.height};
      open.anyMonitorShowsTheBar = MonitorFromRect(&bar, MONITOR_DEFAULTTONULL) != nullptr;
      open.saved = SavedNow(Main());
      open.menu = OpenMenuRect();
      PostMessageA(Window(), c.keyMessage, c.key, 1);
      // Only so that a menu that ignores the key cannot hang the run.
      SetTimer(Window(), kSafetyTimer, 10000, nullptr);
    }
    if (message == WM_TIMER && wParam == kSafetyTimer) EndMenu();
  };
  SendTrayMouse(WM_RBUTTONUP);
  onMessage = nullptr;
  KillTimer(Window(), kSafetyTimer);

  ASSERT_TRUE(open.seen) << "the menu opened";
  EXPECT_EQ(1, Count(WM_INITMENUPOPUP)) << "one menu, owned through the bar";
  EXPECT_TRUE(open.visible) << "a visible owner";
  EXPECT_TRUE(open.foreground);
  EXPECT_FALSE(open.parametersChecked) << "set from the dialog before the menu shows";
  EXPECT_EQ(home.left, open.bounds.left);
  // Hidden, it waits 50 pixels below the whole virtual screen.
  const int belowEveryMonitor =
      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) + 50;
  EXPECT_EQ(c.startHidden ? belowEveryMonitor : home.top, open.bounds.top);
  EXPECT_EQ(!c.startHidden, open.anyMonitorShowsTheBar);
  EXPECT_EQ(home.width, open.bounds.width);
  EXPECT_EQ(home.height, open.bounds.height);
  EXPECT_TRUE(SameBounds(home, open.saved))
      << "a save while the menu is open keeps the bar's own place, not " << open.saved.left << ","
      << open.saved.top;
  EXPECT_EQ(300, open.menu.left);
  EXPECT_EQ(200, open.menu.top);

  EXPECT_EQ(c.shownAfter, IsWindowVisible(Window()) != FALSE);
  EXPECT_EQ(c.shownAfter, Menu().IsChecked(kVisibleItem));
  EXPECT_EQ(c.pausedAfter, IsPauseChecked(Main()));
  EXPECT_TRUE(SameBounds(home, GetMainWindowBounds(Main()))) << "back at its old place";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayMenuTest,
    testing::Values(MenuCase{"EscapeWhileShown", false, WM_KEYDOWN, VK_ESCAPE, true, false},
                    MenuCase{"EscapeWhileHidden", true, WM_KEYDOWN, VK_ESCAPE, false, false},
                    // The command runs once the window is hidden at its place again.
                    MenuCase{"VisibleWhileHidden", true, WM_CHAR, 'v', true, false},
                    MenuCase{"PauseWhileHidden", true, WM_CHAR, 'a', false, true}),
    [](const testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.name); });

// While the hidden bar waits below the screens for its menu, a place the
// settings set is the bar's own: it goes there once the menu has closed,
// and stays hidden.
TEST_F(TrayMouseTest, APlaceSetWhileTheHiddenBarsMenuIsOpenIsWhereItGoesBack) {
  const WindowBounds moved{home.left + 40, home.top - 30, home.width, home.height};
  ASSERT_TRUE(WhileTheHiddenBarsMenuIsOpen([&] {
    MainWindowSettings settings(Main());
    settings.SetLeft(moved.left);
    settings.SetTop(moved.top);
  }));
  EXPECT_FALSE(IsWindowVisible(Window()));
  EXPECT_TRUE(SameBounds(moved, GetMainWindowBounds(Main())));
  SetMainWindowBounds(Main(), home);
}

// Something else moving the hidden bar while it owns its menu (the window
// manager, say) makes that place the bar's: it is neither hidden again nor
// taken back.
TEST_F(TrayMouseTest, ABarMovedWhileItsHiddenMenuIsOpenStaysWhereItWasMoved) {
  const WindowBounds moved{home.left + 40, home.top - 30, home.width, home.height};
  ASSERT_TRUE(WhileTheHiddenBarsMenuIsOpen([&] {
    SetWindowPos(Window(), nullptr, moved.left, moved.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }));
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_TRUE(SameBounds(moved, GetMainWindowBounds(Main())));
  Menu().SetChecked(kVisibleItem, true);  // shown: the next test starts from there
  SetMainWindowBounds(Main(), home);
}

// The menu's own loop delivers tray messages too; a release then must not
// start the steps again, which would take the borrowed place for the old one.
TEST_F(TrayMouseTest, RightReleaseWhileTheMenuIsOpenDoesNothing) {
  constexpr UINT kMarker = WM_APP + 17;
  ToggleMainWindow(Main());
  bool nestedRan = false, markerDuringNested = false;
  onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !nestedRan) {
      nestedRan = true;
      const int markersBefore = Count(kMarker);
      PostMessageA(Window(), kMarker, 0, 0);
      SendTrayMouse(WM_RBUTTONUP);
      markerDuringNested = Count(kMarker) != markersBefore;  // a pending message was taken
      EndMenu();
    }
  };
  SendTrayMouse(WM_RBUTTONUP);
  onMessage = nullptr;
  ASSERT_TRUE(nestedRan);
  EXPECT_FALSE(markerDuringNested);
  EXPECT_EQ(1, Count(WM_INITMENUPOPUP));
  EXPECT_FALSE(IsWindowVisible(Window()));
  EXPECT_TRUE(SameBounds(home, GetMainWindowBounds(Main())));
}

// A monitor left of or above the primary one has negative coordinates; the
// release on the bar carries them as signed 16-bit numbers in lParam.
TEST_F(TrayMouseTest, RightReleaseAtNegativeCoordinatesOpensTheMenuThere) {
  struct Point {
    int x, y;
  };
  const Point points[] = {{-20, -30}, {-20, 200}, {300, -30}, {-1, -1}};
  for (const auto& point : points) {
    SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
    RECT menu{};
    bool opened = false;
    onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
      if (message != WM_ENTERIDLE || wParam != MSGF_MENU || opened) return;
      opened = true;
      menu = OpenMenuRect();
      EndMenu();
    };
    SendMessageA(Window(), WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(point.x, point.y));
    onMessage = nullptr;
    ASSERT_TRUE(opened);
    // Where no monitor shows the point, the window system keeps the menu on
    // the screen nearest to it; read unsigned, -20 would be 65516, at the
    // far right or bottom.
    EXPECT_EQ(menu.left, std::max<LONG>(point.x, GetSystemMetrics(SM_XVIRTUALSCREEN)));
    EXPECT_EQ(menu.top, std::max<LONG>(point.y, GetSystemMetrics(SM_YVIRTUALSCREEN)));
  }
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_TRUE(SameBounds(home, GetMainWindowBounds(Main())));
}

NOTIFYICONDATAA IconOf(HWND owner) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = kit::kTrayIconId;
  return data;
}

TEST_F(TrayMouseTest, TaskbarCreatedAddsTheIconAgain) {
  SetTrayIconTooltip(Main(), "Nolu - 5 cycles");
  // The shell restarts and forgets the icon.
  NOTIFYICONDATAA data = IconOf(Owner());
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data)) << "the icon was there";
  data = IconOf(Owner());
  ASSERT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data)) << "and is gone";

  // The new shell tells every top-level window.
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(PumpUntil([&] {
    NOTIFYICONDATAA probe = IconOf(Owner());
    return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
  }));
  EXPECT_TRUE(Tray().IsShown());
  EXPECT_STREQ("Nolu - 5 cycles", Tray().Tooltip()) << "with the tooltip it had";
}

}  // namespace
