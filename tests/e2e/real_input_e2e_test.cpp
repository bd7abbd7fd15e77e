// The real nolu.exe driven by the X server's own input (xdotool), as a
// person's mouse and keyboard drive it, and read back from the screen and the
// window lists. ./test runs these on the bare X server and again under a
// window manager, which sees this input as Wine does.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "measure/process_windows.h"
#include "measure/screen.h"
#include "measure/wait_for.h"
#include "tests/support/closes_cleanly.h"
#include "tests/support/in_process/pump_until.h"
#include "tests/support/nolu_copy_fixture.h"
#include "tests/support/nolu_process.h"
#include "tests/support/x_input.h"

namespace {

// A wide, opaque bar at the bottom left, clear of the dialog in the middle of
// the screen and of Wine's tray window at the top left.
constexpr int kLeft = 100, kTop = 800;
// A spot of the desktop where no window of Wine's is.
constexpr POINT kEmptyDesktop{1200, 500};
// Wider than any second of a cycle ("20"), narrower than a summary ("0:05=0").
constexpr int kSummaryWidth = 60;
// Longer than two ticks of the one-second clock: what has not happened by
// then is taken not to happen.
constexpr DWORD kStillForMs = 2500;

std::string Format(const char* format, int a, int b) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string MoveTo(POINT at) { return Format("mousemove %d %d ", at.x, at.y); }

// A left click whose button is held `holdMs`.
std::string Click(int holdMs, int button = 1) {
  return Format("mousedown %d sleep 0.%03d ", button, holdMs) + Format("mouseup %d ", button, 0);
}

std::string DoubleClick(int holdMs, int gapMs) {
  return Click(holdMs) + Format("sleep 0.%03d ", gapMs, 0) + Click(holdMs);
}

// A press at `from`, a move in steps to `to`, a release there.
std::string Drag(POINT from, POINT to) {
  std::string steps = MoveTo(from) + "mousedown 1 ";
  for (int step = 1; step <= 5; ++step) {
    const POINT at{from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5};
    steps += "sleep 0.05 " + MoveTo(at);
  }
  return steps + "sleep 0.1 mouseup 1";
}

RECT RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

POINT Centre(HWND window) { return CentreOf(RectOf(window)); }
POINT CentreOf(const XWindowState& x) { return POINT{x.left + x.width / 2, x.top + x.height / 2}; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The pointer where it was sent, as the X server has it.
bool PointerAt(POINT at) {
  POINT cursor{};
  return GetCursorPos(&cursor) && cursor.x == at.x && cursor.y == at.y;
}

bool MovePointer(POINT at) {
  return XDoTool(MoveTo(at)) && WaitFor([&] { return PointerAt(at); });
}

// Whether `same` keeps answering true for kStillForMs.
bool StaysSo(const std::function<bool()>& same) {
  return !WaitFor([&] { return !same(); }, kStillForMs);
}

// The width of the text the phase bar shows, read from the screen: the span
// of the columns whose pixels are not all of one colour. The filled part and
// the rest are each of one colour from top to bottom.
int TextWidth(HWND bar) {
  const RECT area = ClientAreaOnScreen(bar, 4);
  ScreenReader screen;
  std::vector<std::vector<COLORREF>> rows;
  for (LONG y = area.top; y < area.bottom; y += 2)
    rows.push_back(screen.Row(y, area.left, area.right));
  int first = -1, last = -1;
  for (std::size_t x = 0; !rows.empty() && x < rows[0].size(); ++x) {
    bool uniform = true;
    for (const auto& row : rows) uniform = uniform && row[x] == rows[0][x];
    if (uniform) continue;
    if (first < 0) first = static_cast<int>(x);
    last = static_cast<int>(x);
  }
  return first < 0 ? 0 : last - first + 1;
}

HWND Dialog(HWND bar) { return WindowTitled(ProcessOf(bar), "Parameters"); }
bool DialogShown(HWND bar) {
  HWND dialog = Dialog(bar);
  return dialog && IsWindowVisible(dialog);
}

// Where the program's icon is: the first of Wine's tray window, whose icons
// are laid out from its client area's top left.
// Without a desktop Wine shows the notification area as a strip of its own:
// the X driver's window in Wine 8, the shell's taskbar window in Wine 10.
POINT TrayIcon() {
  HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
  if (!tray) tray = FindWindowA("Shell_TrayWnd", nullptr);
  POINT icon{GetSystemMetrics(SM_CXSMICON) / 2 + 2, GetSystemMetrics(SM_CYSMICON) / 2 + 2};
  if (tray) ClientToScreen(tray, &icon);
  return icon;
}

// Wine 8 unmaps a hidden window on a bare X server too, some 2 s late; Wine
// 10's X driver waits for a window manager to mark the window withdrawn and,
// without one, leaves it mapped and on the screen. There a hide can be judged
// only by the program's own visibility.
bool PlatformUnmapsHiddenWindows() {
  static const bool unmaps = [] {
    if (WindowManagerRuns()) return true;
    using Version = const char*(CDECL*)();
    const auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return version && std::atoi(version()) < 10;
  }();
  return unmaps;
}

// Judged by the screen as well as by the program's own word.
bool ShownOnScreen(HWND window) {
  return IsWindowVisible(window) && ReadXWindow(XWindowOf(window)).viewable;
}
bool HiddenOnScreen(HWND window) {
  if (IsWindowVisible(window)) return false;
  return !PlatformUnmapsHiddenWindows() || !ReadXWindow(XWindowOf(window)).viewable;
}

class RealInput : public NoluCopyFixture {
 protected:
  void SetUp() override {
    NoluCopyFixture::SetUp();
    const char* values[][2] = {{"FormLeft", "100"},     {"FormTop", "800"},
                               {"FormWidth", "400"},    {"FormHeight", "44"},
                               {"Transparency", "255"}, {"ShowCmnProgress", "0"},
                               {"ShowSummary", "1"},    {"PlaySound", "0"}};
    for (const auto& entry : values)
      ASSERT_TRUE(WritePrivateProfileStringA("Main", entry[0], entry[1], ini.c_str()));
    ASSERT_TRUE(MovePointer(kEmptyDesktop)) << "xdotool runs and moves the pointer";
  }

  // Starts the program and waits for its bar at its place.
  HWND Start() {
    nolu_ = std::make_unique<NoluProcess>(exe);
    HWND bar = nolu_->WaitForMainWindow();
    if (bar && !WaitFor([&] { return RectOf(bar).left == kLeft && RectOf(bar).top == kTop; }))
      return nullptr;
    return bar;
  }

  std::unique_ptr<NoluProcess> nolu_;
};

// The summary shows at the first tick with the cursor over the bar and goes
// at the first tick after it has left, though it went where no window of
// Wine's is and Wine hears nothing of the pointer.
TEST_F(RealInput, TheSummaryShowsOverTheBarAndGoesWhereverTheCursorGoes) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitFor([&] { return TextWidth(bar) > 0; })) << "the bar counts";
  EXPECT_LT(TextWidth(bar), kSummaryWidth) << "a bare number while the cursor is away";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(MovePointer(Centre(bar)));
    EXPECT_TRUE(WaitFor([&] { return TextWidth(bar) > kSummaryWidth; })) << TextWidth(bar);
    ASSERT_TRUE(MovePointer(kEmptyDesktop));
    EXPECT_TRUE(WaitFor([&] {
      const int width = TextWidth(bar);
      return width > 0 && width < kSummaryWidth;
    })) << "the summary stays: "
        << TextWidth(bar);
  }
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// A click of any length leaves the bar where it was and opens nothing; a drag
// moves it; "&Exit" from its menu saves the new place.
TEST_F(RealInput, AQuickClickLeavesTheBarADragMovesItAndExitSavesThePlace) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  const RECT home = RectOf(bar);
  const POINT onBar = Centre(bar);
  for (int holdMs : {12, 90}) {
    SCOPED_TRACE(testing::Message() << "held " << holdMs << " ms");
    ASSERT_TRUE(XDoTool(MoveTo(onBar) + Click(holdMs)));
    // A bar left stuck to the pointer follows it from here on.
    ASSERT_TRUE(MovePointer(POINT{onBar.x + 150, onBar.y - 300}));
    EXPECT_TRUE(StaysSo([&] { return SameRect(RectOf(bar), home); }))
        << "moved to " << RectOf(bar).left << "," << RectOf(bar).top;
    ASSERT_FALSE(DialogShown(bar));
  }

  ASSERT_TRUE(XDoTool(Drag(onBar, POINT{onBar.x + 100, onBar.y - 100})));
  EXPECT_TRUE(WaitFor([&] {
    const RECT now = RectOf(bar);
    return now.left == home.left + 100 && now.top == home.top - 100;
  })) << "at "
      << RectOf(bar).left << "," << RectOf(bar).top;
  EXPECT_FALSE(DialogShown(bar)) << "a drag opens no dialog";
  const RECT moved = RectOf(bar);

  // The menu opens where the right button is released; "e" chooses "&Exit".
  const POINT menuAt = Centre(bar);
  ASSERT_TRUE(XDoTool(MoveTo(menuAt) + Click(50, 3)));
  HWND menu = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuOf(nolu_->Id())) != nullptr; }));
  EXPECT_EQ(RectOf(menu).left, menuAt.x);
  ASSERT_TRUE(XDoTool("key e"));
  ASSERT_TRUE(EndsCleanly(*nolu_));
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormLeft", -1, ini.c_str()), moved.left);
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormTop", -1, ini.c_str()), moved.top);
}

// Open, hide, open: with quick clicks (a tap of a touchpad) and slow ones,
// at a gap well within the system's double-click time. The bar stays put.
TEST_F(RealInput, EveryDoubleClickTogglesTheDialog) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  const RECT home = RectOf(bar);
  for (int holdMs : {12, 90}) {
    SCOPED_TRACE(testing::Message() << "held " << holdMs << " ms");
    for (bool shown : {true, false, true}) {
      ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(holdMs, 80)));
      EXPECT_TRUE(WaitFor([&] {
        return shown ? ShownOnScreen(Dialog(bar)) : HiddenOnScreen(Dialog(bar));
      })) << "to shown "
          << shown;
      EXPECT_TRUE(SameRect(RectOf(bar), home));
    }
    // Closed again by its close request, for the next round.
    PostMessageA(Dialog(bar), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return !DialogShown(bar); }));
  }
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// Both menus take the keyboard: Escape closes each, a mnemonic chooses.
TEST_F(RealInput, TheBarsMenuAndTheTrayMenuTakeEscapeAndMnemonics) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  const RECT home = RectOf(bar);
  const DWORD process = nolu_->Id();
  const POINT tray = TrayIcon();
  struct Case {
    const char* what;
    std::function<POINT()> where;
  };
  const Case places[] = {{"the bar", [&] { return Centre(bar); }},
                         {"the tray icon", [&] { return tray; }}};
  for (const Case& place : places) {
    SCOPED_TRACE(place.what);
    ASSERT_TRUE(XDoTool(MoveTo(place.where()) + Click(50, 3)));
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }))
        << "a right-click opens it";
    ASSERT_TRUE(XDoTool("key Escape"));
    EXPECT_TRUE(WaitFor([&] { return OpenMenuOf(process) == nullptr; })) << "Escape closes it";

    ASSERT_TRUE(XDoTool(MoveTo(place.where()) + Click(50, 3)));
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }));
    ASSERT_TRUE(XDoTool("key v"));  // "&Visible", checked: the bar hides
    EXPECT_TRUE(WaitFor([&] { return HiddenOnScreen(bar); })) << "the mnemonic chooses";
    EXPECT_EQ(OpenMenuOf(process), nullptr);

    // A double-click on the tray icon brings it back at its place.
    ASSERT_TRUE(XDoTool(MoveTo(tray) + DoubleClick(30, 80)));
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(bar) && SameRect(RectOf(bar), home); }));
  }
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// The window that has the keyboard focus in the bar's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                            : nullptr;
}

// Whether the keys typed now go to `window` (a top-level one). Under a
// window manager the X keyboard focus that a click asks for comes a moment
// after the click, and a person types once it has come; on the bare X
// server the keys go where the pointer is.
bool Managed() {
  static const bool managed = WindowManagerRuns();
  return managed;
}
bool KeysGoTo(HWND window, Waiter wait = nullptr) {
  return !Managed() || XKeyboardFocus(wait) == XWindowOf(window);
}

// Clicks `at` until the keys go to `window` and `focused` holds: under a
// window manager three times at most, some seconds apart (never a
// double-click). On a loaded machine icewm may give the focus to a window of
// its own after it has asked Wine to take it for the click: Wine's request
// carries the click's time, icewm's comes later and wins, and the keys go
// nowhere until a person clicks again. The bare server has no such race.
bool ClickForTheKeys(HWND window, POINT at, const std::function<bool()>& focused,
                     Waiter wait = &WaitFor) {
  const int clicks = Managed() ? 3 : 1;
  const DWORD focusComesWithinMs = Managed() ? 4000 : 20000;
  for (int click = 0; click < clicks; ++click) {
    if (!XDoTool(MoveTo(at) + Click(30), wait)) return false;
    if (wait([&] { return focused() && KeysGoTo(window, wait); }, focusComesWithinMs)) return true;
  }
  return false;
}

// The keyboard's way to the menu: with the bar focused by a click, Shift+F10
// and the context-menu key open the bar's menu below it, and after Escape
// the keys are the bar's again (Ctrl+P pauses it). A right-click still opens
// one menu: once Escape has closed it, none is open.
TEST_F(RealInput, ShiftF10AndTheMenuKeyOpenTheBarsMenuAndARightClickOpensOne) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  const DWORD process = nolu_->Id();
  ASSERT_TRUE(ClickForTheKeys(bar, Centre(bar), [&] { return FocusOf(bar) == bar; }))
      << "a click gives the bar the focus";
  for (const char* key : {"shift+F10", "Menu"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(XDoTool(std::string("key ") + key));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuOf(process)) != nullptr; })) << "it opens";
    EXPECT_EQ(RectOf(menu).left, RectOf(bar).left);
    EXPECT_EQ(RectOf(menu).top, RectOf(bar).bottom) << "below the bar";
    ASSERT_TRUE(XDoTool("key Escape"));
    EXPECT_TRUE(WaitFor([&] { return OpenMenuOf(process) == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return FocusOf(bar) == bar && KeysGoTo(bar); }))
        << "the focus is the bar's again";
  }
  // Away from the bar the text is the phase second; "Paused" is wider.
  ASSERT_TRUE(MovePointer(kEmptyDesktop));
  ASSERT_TRUE(WaitFor([&] {
    const int width = TextWidth(bar);
    return width > 0 && width < kSummaryWidth;
  }));
  ASSERT_TRUE(XDoTool("key ctrl+p"));
  EXPECT_TRUE(WaitFor([&] { return TextWidth(bar) > kSummaryWidth; })) << "Ctrl+P pauses";

  ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + Click(50, 3)));
  ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }));
  ASSERT_TRUE(XDoTool("key Escape"));
  EXPECT_TRUE(WaitFor([&] { return OpenMenuOf(process) == nullptr; }));
  EXPECT_TRUE(StaysSo([&] { return OpenMenuOf(process) == nullptr; })) << "a second menu opened";
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// The window manager's maximise (a double-click on its title bar) and a drag
// of the frame's corner leave the dialog its size, on the X server too, where
// a larger frame would show unpainted space.
TEST_F(RealInput, TheDialogKeepsItsSizeAgainstMaximiseAndAFrameDrag) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(30, 80)));
  ASSERT_TRUE(WaitFor([&] { return DialogShown(bar); }));
  HWND dialog = Dialog(bar);
  const unsigned long xWindow = XWindowOf(dialog);
  ASSERT_NE(xWindow, 0u);
  int width = 0, height = 0;
  ASSERT_TRUE(XWindowSize(xWindow, width, height));
  const RECT before = RectOf(dialog);
  const auto sameSize = [&] {
    int w = 0, h = 0;
    const RECT now = RectOf(dialog);
    return XWindowSize(xWindow, w, h) && w == width && h == height &&
           now.right - now.left == before.right - before.left &&
           now.bottom - now.top == before.bottom - before.top;
  };

  const POINT title{(before.left + before.right) / 2, before.top + 10};
  ASSERT_TRUE(XDoTool(MoveTo(title) + DoubleClick(30, 80)));
  EXPECT_TRUE(StaysSo(sameSize)) << "maximised";
  const RECT now = RectOf(dialog);
  const POINT corner{now.right - 2, now.bottom - 2};
  ASSERT_TRUE(XDoTool(Drag(corner, POINT{corner.x + 100, corner.y + 60})));
  EXPECT_TRUE(StaysSo(sameSize)) << "resized by the frame";
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// A window manager's frame offers a minimise button the dialog's style
// lacks, and the dialog has no taskbar button to come back from: one
// double-click on the bar, or "&Parameters..." from its menu, brings it back.
// Whether the window manager lets the user minimise an X window (icewm
// offers it only to windows whose hints ask for it).
bool ManagerOffersMinimise(unsigned long xWindow) {
  char command[64];
  std::snprintf(command, sizeof command, "xprop -id 0x%lx _NET_WM_ALLOWED_ACTIONS", xWindow);
  return RunUnixCommand(command).output.find("_NET_WM_ACTION_MINIMIZE") != std::string::npos;
}

TEST_F(RealInput, ADialogTheWindowManagerMinimisedComesBackAtTheFirstShow) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "only a window manager minimises";
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  HWND dialog = Dialog(bar);
  ASSERT_NE(dialog, nullptr);
  const DWORD process = nolu_->Id();
  const struct {
    const char* what;
    bool byMenu;
  } ways[] = {{"a double-click", false}, {"the menu", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return ShownOnScreen(dialog); }));
    if (!ManagerOffersMinimise(XWindowOf(dialog))) {
      ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
      GTEST_SKIP() << "this window manager offers no minimise here";
    }
    // As the manager's button does: an iconify request, which unmaps it.
    char minimise[64];
    std::snprintf(minimise, sizeof minimise, "windowminimize 0x%lx", XWindowOf(dialog));
    ASSERT_TRUE(XDoTool(minimise));
    ASSERT_TRUE(WaitFor([&] { return !ReadXWindow(XWindowOf(dialog)).viewable; }));
    ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + (way.byMenu ? Click(50, 3) : DoubleClick(30, 80))));
    if (way.byMenu) {
      ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }));
      ASSERT_TRUE(XDoTool("key p"));
    }
    EXPECT_TRUE(WaitFor([&] { return ShownOnScreen(dialog); })) << "shown at once";
    // Back, it is shown as before: the next double-click hides it.
    ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(30, 80)));
    EXPECT_TRUE(WaitFor([&] { return HiddenOnScreen(dialog); }));
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return HiddenOnScreen(dialog); }));
  }
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// --- After a show: where the screen shows a window is where the program has
// it. Under a reparenting window manager Wine 8 may take a newly shown
// window's place from its new frame before the manager has placed that frame
// (its origin, 0,0); clicks then miss the window, and the place saved is
// wrong. The race shows in some shows only, so each case repeats.

// Where the program has the window and where the X server shows it, as one
// text for the messages; the X window lies inside the outer rectangle by the
// frame that Wine leaves to the window manager.
std::string Places(HWND window) {
  const RECT rect = RectOf(window);
  const XWindowState x = ReadXWindow(XWindowOf(window));
  return Format("program %d,%d", rect.left, rect.top) + Format(", screen %d,%d", x.left, x.top);
}

// The window's place as the program has it and as the screen shows it are
// `home` and `onScreen` again.
bool BackAt(HWND window, const RECT& home, const XWindowState& onScreen) {
  if (!SameRect(RectOf(window), home)) return false;
  const XWindowState now = ReadXWindow(XWindowOf(window));
  return now.viewable && now.left == onScreen.left && now.top == onScreen.top;
}

// Six hides and shows from the tray: after each the bar takes a right-click
// where the screen shows it, and "&Exit" saves that place.
TEST_F(RealInput, AfterEachShowFromTheTrayTheBarTakesClicksWhereTheScreenShowsIt) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  const RECT home = RectOf(bar);
  const XWindowState onScreen = ReadXWindow(XWindowOf(bar));
  ASSERT_TRUE(onScreen.viewable);
  const POINT tray = TrayIcon();
  const DWORD process = nolu_->Id();
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(testing::Message() << "show " << round + 1);
    ASSERT_TRUE(XDoTool(MoveTo(tray) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return HiddenOnScreen(bar); }));
    ASSERT_TRUE(XDoTool(MoveTo(tray) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return ShownOnScreen(bar); }));
    EXPECT_TRUE(WaitFor([&] { return BackAt(bar, home, onScreen); })) << Places(bar);
    const XWindowState shown = ReadXWindow(XWindowOf(bar));
    ASSERT_TRUE(XDoTool(MoveTo(CentreOf(shown)) + Click(50, 3)));
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }))
        << "the right-click reaches the bar; " << Places(bar);
    ASSERT_TRUE(XDoTool("key Escape"));
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) == nullptr; }));
  }
  const XWindowState last = ReadXWindow(XWindowOf(bar));
  ASSERT_TRUE(XDoTool(MoveTo(CentreOf(last)) + Click(50, 3)));
  ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }));
  ASSERT_TRUE(XDoTool("key e"));
  ASSERT_TRUE(EndsCleanly(*nolu_));
  // The screen's place, in the program's terms: the frame Wine leaves to the
  // window manager is as it was at the start.
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormLeft", -1, ini.c_str()),
            home.left + last.left - onScreen.left);
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormTop", -1, ini.c_str()),
            home.top + last.top - onScreen.top);
}

// The tests' openbox places every window of a copy of the program by this
// name in the screen's top-left corner as it maps it
// (scripts/openbox/applications.xml): the place Wine 8 may record, as above,
// but at every show, where that race shows in some only. (icewm's rule of
// the kind tells the window another place than the one it gives it.)
constexpr char kCorneredCopy[] = "nolu-cornered.exe";

// Near where the program has the window, in the frame and the caption that
// Wine leaves to the window manager, and not in the corner.
bool ShownNear(const XWindowState& onScreen, POINT programs) {
  constexpr int kFrameAtMost = 40;
  return onScreen.viewable && std::abs(onScreen.left - programs.x) <= kFrameAtMost &&
         std::abs(onScreen.top - programs.y) <= kFrameAtMost;
}

// Each time the window manager puts the bar or the dialog in the corner as
// it shows it, the window goes back to its place: the bar takes a right-click
// there, and "&Exit" saves that place.
TEST_F(RealInput, WindowsTheManagerShowsInTheCornerGoBackToTheirPlaces) {
  if (WindowManagerName() != "Openbox") GTEST_SKIP() << "only the tests' openbox has the rule";
  exe = folder.File(kCorneredCopy);
  ASSERT_TRUE(CopyFileA(NOLU_EXE_PATH, exe.c_str(), FALSE));
  HWND bar = Start();
  ASSERT_NE(bar, nullptr) << "back at its place after the first show";
  const POINT home{kLeft, kTop};
  const DWORD process = nolu_->Id();
  const POINT tray = TrayIcon();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "show " << round + 1);
    if (round > 0) {
      ASSERT_TRUE(XDoTool(MoveTo(tray) + DoubleClick(30, 80)));
      ASSERT_TRUE(WaitFor([&] { return HiddenOnScreen(bar); }));
      ASSERT_TRUE(XDoTool(MoveTo(tray) + DoubleClick(30, 80)));
      ASSERT_TRUE(WaitFor([&] { return ShownOnScreen(bar); }));
    }
    XWindowState shown;
    EXPECT_TRUE(WaitFor([&] {
      shown = ReadXWindow(XWindowOf(bar));
      const RECT rect = RectOf(bar);
      return rect.left == home.x && rect.top == home.y && ShownNear(shown, home);
    })) << Places(bar);
    ASSERT_TRUE(XDoTool(MoveTo(CentreOf(shown)) + Click(50, 3)));
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }))
        << "the right-click reaches the bar; " << Places(bar);
    ASSERT_TRUE(XDoTool("key Escape"));
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) == nullptr; }));

    // The dialog, centred on the screen by the program.
    HWND dialog = Dialog(bar);
    ASSERT_TRUE(XDoTool(MoveTo(CentreOf(shown)) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return ShownOnScreen(dialog); }));
    EXPECT_TRUE(WaitFor([&] {
      const RECT rect = RectOf(dialog);
      const bool centred = std::abs(rect.left + rect.right - GetSystemMetrics(SM_CXSCREEN)) <= 1 &&
                           std::abs(rect.top + rect.bottom - GetSystemMetrics(SM_CYSCREEN)) <= 1;
      return centred && ShownNear(ReadXWindow(XWindowOf(dialog)), POINT{rect.left, rect.top});
    })) << Places(dialog);
    ASSERT_TRUE(XDoTool(MoveTo(CentreOf(shown)) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return HiddenOnScreen(dialog); }));
  }
  ASSERT_TRUE(XDoTool(MoveTo(CentreOf(ReadXWindow(XWindowOf(bar)))) + Click(50, 3)));
  ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(process) != nullptr; }));
  ASSERT_TRUE(XDoTool("key e"));
  ASSERT_TRUE(EndsCleanly(*nolu_));
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormLeft", -1, ini.c_str()), home.x);
  EXPECT_EQ(GetPrivateProfileIntA("Main", "FormTop", -1, ini.c_str()), home.y);
}

// The dialog comes back where it was, on the screen and in the program, at
// every show.
TEST_F(RealInput, TheDialogComesBackWhereItWasAtEveryShow) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  HWND dialog = Dialog(bar);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(30, 80)));
  ASSERT_TRUE(WaitFor([&] { return ShownOnScreen(dialog); }));
  // Once the window manager has placed it: from here on it stays.
  XWindowState onScreen;
  RECT home{};
  ASSERT_TRUE(WaitFor([&] {
    home = RectOf(dialog);
    onScreen = ReadXWindow(XWindowOf(dialog));
    return StaysSo([&] { return BackAt(dialog, home, onScreen); });
  }));
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(testing::Message() << "show " << round + 2);
    ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return HiddenOnScreen(dialog); }));
    ASSERT_TRUE(XDoTool(MoveTo(Centre(bar)) + DoubleClick(30, 80)));
    ASSERT_TRUE(WaitFor([&] { return ShownOnScreen(dialog); }));
    EXPECT_TRUE(WaitFor([&] { return BackAt(dialog, home, onScreen); })) << Places(dialog);
  }
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

// Typing into another program, here an edit box of this test's, for 5
// seconds while the bar ticks: the bar takes no key and no focus.
TEST_F(RealInput, TypingIntoAnotherProgramLosesNoCharacterWhileTheBarTicks) {
  HWND bar = Start();
  ASSERT_NE(bar, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 400, 80,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(edit) != FALSE; }));
  const RECT client = ClientAreaOnScreen(edit, 0);
  ASSERT_TRUE(ClickForTheKeys(
      edit, CentreOf(client), [&] { return GetFocus() == edit; }, &PumpUntil))
      << "the click gives it the focus";

  const std::string typed = "the quick brown fox jumps over the lazy dog 0123456789";
  ASSERT_TRUE(XDoTool("type --delay 90 \"" + typed + "\"", &PumpUntil));
  std::string text;
  EXPECT_TRUE(PumpUntil([&] {
    char buffer[128] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    text = buffer;
    return text == typed;
  })) << text;
  DestroyWindow(edit);
  ASSERT_TRUE(ClosesCleanly(*nolu_, bar));
}

}  // namespace
