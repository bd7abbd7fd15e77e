#include <windows.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "main_window_fixture.h"
#include "tests/support/in_process/menu_items.h"
#include "measure/wait_for.h"
#include "tests/support/synthetic_input.h"
#include "ui/kit/popup_menu.h"
#include "ui/main/main_window_settings.h"
#include "ui/main/menu_commands.h"
#include "ui/main/show_popup_menu.h"

namespace {

// The style whose frame sets the outer size of the new window. The window itself does not carry
// it: its real style has no caption.
constexpr DWORD kCaptionedStyle =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kCaptionlessStyle = WS_POPUP | WS_THICKFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

LONG Style(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
LONG ExStyle(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

// Growing an empty rectangle leaves just the frame's offsets: left and top come out negative,
// right and bottom positive. A frame of 8 pixels on each side gives -8, -8, 8, 8, and its Width is
// 16, the sum of both sides.
RECT Frame(DWORD style, DWORD exStyle) {
  RECT frame;
  SetRectEmpty(&frame);
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return frame;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

TEST_F(MainWindowTest, ConstructionLeavesACaptionlessTopmostLayeredPopupHidden) {
  HWND window = Window();
  const DWORD style = static_cast<DWORD>(Style(window));
  EXPECT_EQ(style & kCaptionlessStyle, kCaptionlessStyle);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing the masked value with 0
  // demands that both are clear, where a comparison with WS_CAPTION would let one of them pass.
  EXPECT_EQ(style & WS_CAPTION, 0u) << "neither WS_BORDER nor WS_DLGFRAME";
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE), 0u);
  const DWORD exStyle = static_cast<DWORD>(ExStyle(window));
  EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_LAYERED),
            static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_LAYERED));

  char text[16] = {};
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "Nolu");
  EXPECT_EQ(GetWindow(window, GW_OWNER), owner.Handle());
  // GetMenuState returns -1 for an item that the menu does not have.
  EXPECT_EQ(GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND),
            static_cast<UINT>(-1))
      << "the system menu offers no Close";
  EXPECT_EQ(Main().window.BackgroundColor(), kInitialRingColor);
  EXPECT_TRUE(Main().TickTimer.IsRunning());
  EXPECT_EQ(Main().TickTimer.Interval(), 1000u);
}

// The outer size counts a caption although the window has none, so the height includes the room a
// title bar would take.
TEST_F(MainWindowTest, OuterSizeIsThatOfACaptionedClientOf231By6AtItsPlace) {
  RECT wanted{0, 0, kInitialClientWidth, kInitialClientHeight};
  AdjustWindowRectEx(&wanted, kCaptionedStyle, FALSE, 0);
  const WindowBounds bounds = GetMainWindowBounds(Main());
  EXPECT_EQ(bounds.left, 906);
  EXPECT_EQ(bounds.top, 456);
  EXPECT_EQ(bounds.width, Width(wanted));
  EXPECT_EQ(bounds.height, Height(wanted));
}

TEST_F(MainWindowTest, FrameMarginsAreTheSizingFrameOfTheCaptionlessStyle) {
  const RECT expected = Frame(kCaptionlessStyle, 0);
  const RECT& margins = Main().FrameMargins;
  EXPECT_TRUE(EqualRect(&margins, &expected));
  EXPECT_LT(margins.left, 0);
  EXPECT_LT(margins.top, 0);
  EXPECT_GT(margins.right, 0);
  EXPECT_GT(margins.bottom, 0);
}

// DefWindowProcA gives the baseline, and the window's own answer may differ from it by the margins
// alone. As left and top are negative, adding them moves those edges outwards: with a margin of
// -8, a default left edge of 108 becomes 100, the outer edge again.
TEST_F(MainWindowTest, NcCalcSizeGrowsTheDefaultClientRectangleByTheMargins) {
  HWND window = Window();
  const RECT outer{100, 200, 400, 240};
  // As the system sends it, with the window's new position: a hook on the
  // thread's sent messages copies that too.
  WINDOWPOS position{
      window, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
      0};
  NCCALCSIZE_PARAMS byDefault{};
  byDefault.rgrc[0] = byDefault.rgrc[1] = byDefault.rgrc[2] = outer;
  byDefault.lppos = &position;
  const LRESULT defaultResult =
      DefWindowProcA(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&byDefault));

  NCCALCSIZE_PARAMS hooked{};
  hooked.rgrc[0] = hooked.rgrc[1] = hooked.rgrc[2] = outer;
  hooked.lppos = &position;
  const LRESULT result =
      SendMessageA(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&hooked));
  EXPECT_EQ(result, defaultResult);
  const RECT& margins = Main().FrameMargins;
  EXPECT_EQ(hooked.rgrc[0].left, byDefault.rgrc[0].left + margins.left);
  EXPECT_EQ(hooked.rgrc[0].top, byDefault.rgrc[0].top + margins.top);
  EXPECT_EQ(hooked.rgrc[0].right, byDefault.rgrc[0].right + margins.right);
  EXPECT_EQ(hooked.rgrc[0].bottom, byDefault.rgrc[0].bottom + margins.bottom);

  // wParam 0 gets the usual client rectangle.
  RECT plainDefault = outer, plain = outer;
  DefWindowProcA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&plainDefault));
  SendMessageA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&plain));
  EXPECT_TRUE(EqualRect(&plain, &plainDefault));
}

// A change of size makes Windows ask for the client area again, and from then on the margins
// count. The expected width takes off the whole frame of the current styles and gives the sizing
// part back: 251 wide with a frame of 20 and margins of 16 leaves 247.
TEST_F(MainWindowTest, ANewSizeGivesTheClientAreaTheSizingFrame) {
  HWND window = Window();
  WindowBounds bounds = GetMainWindowBounds(Main());
  bounds.width += 20;
  bounds.height += 10;
  SetMainWindowBounds(Main(), bounds);
  const RECT nonClient =
      Frame(static_cast<DWORD>(Style(window)), static_cast<DWORD>(ExStyle(window)));
  const RECT& margins = Main().FrameMargins;
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(Width(client), bounds.width - Width(nonClient) + Width(margins));
  EXPECT_EQ(Height(client), bounds.height - Height(nonClient) + Height(margins));
}

TEST_F(MainWindowTest, HitTestTurnsClientIntoCaptionAndPassesEverythingElse) {
  HWND window = Window();
  WindowBounds bounds = GetMainWindowBounds(Main());
  bounds.height += 10;  // gives the client area the frame, and leaves the rest non-client
  SetMainWindowBounds(Main(), bounds);
  int captions = 0, others = 0;
  // The scan goes three pixels beyond the window on each side. It takes every row but just each
  // seventh column, since the frame at the top and bottom is thin and the rows are long.
  for (int y = bounds.top - 3; y < bounds.top + bounds.height + 3; ++y) {
    for (int x = bounds.left - 3; x < bounds.left + bounds.width + 3; x += 7) {
      // The hit test takes screen coordinates, packed as two 16-bit words.
      const LPARAM point = MAKELPARAM(x, y);
      const LRESULT byDefault = DefWindowProcA(window, WM_NCHITTEST, 0, point);
      const LRESULT result = SendMessageA(window, WM_NCHITTEST, 0, point);
      if (byDefault == HTCLIENT) {
        ASSERT_EQ(result, HTCAPTION) << x << "," << y;
        ++captions;
      } else {
        ASSERT_EQ(result, byDefault) << x << "," << y;
        ++others;
      }
    }
  }
  // Both counts must be above zero, otherwise one branch of the comparison was not exercised at
  // all.
  EXPECT_GT(captions, 0);
  EXPECT_GT(others, 0);
}

// HTTRANSPARENT makes Windows offer the point to the window underneath in the same thread. That is
// how a click on a bar reaches the main window, whose own hit test then calls it a caption.
TEST_F(MainWindowTest, BarsAreTransparentToTheMouse) {
  for (HWND bar : {Main().PhaseBar.Handle(), Main().OverallBar.Handle()}) {
    RECT rect{};
    GetWindowRect(bar, &rect);
    const LRESULT result =
        SendMessageA(bar, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 1, rect.top + 1));
    EXPECT_EQ(result, HTTRANSPARENT);
  }
}

TEST_F(MainWindowTest, NonClientClicksAreTakenWithResultZero) {
  HWND window = Window();
  EXPECT_EQ(SendMessageA(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(950, 460)), 0);
  // Negative coordinates are valid, as on a screen to the left of or above the primary one. The
  // release opens the real popup menu, which the fixture ends as soon as the menu goes idle;
  // without that, this call would not return.
  EXPECT_EQ(SendMessageA(window, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(-20, -30)), 0);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE, 0) << "never maximised";
}

TEST_F(MainWindowTest, DialogIsReachedThroughTheEventsTheWindowWasCreatedWith) {
  HWND window = Window();
  SendMessageA(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(950, 460));
  EXPECT_EQ(dialogShows, 1);
  EXPECT_EQ(dialogHides, 0);
  SendMessageA(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(950, 460));
  EXPECT_EQ(dialogShows, 1) << "a shown dialog is hidden, not shown again";
  EXPECT_EQ(dialogHides, 1);

  // "&Parameters..." toggles it too, and its check mark is the dialog's state.
  kit::PopupMenu& menu = *Main().PopupMenu;
  ASSERT_TRUE(menu.RunCommand(kit::PopupMenu::CommandId(kParametersItem)));
  EXPECT_EQ(dialogShows, 2);
  UpdateMenuChecks(Main());
  EXPECT_TRUE(menu.IsChecked(kParametersItem));
  dialogShown = false;  // closed by its own close button
  UpdateMenuChecks(Main());
  EXPECT_FALSE(menu.IsChecked(kParametersItem));

  // Hiding the bar hides the dialog, also one that counts as hidden (a
  // window manager may have minimised it unseen). The bar is never on the
  // screen here, its mark alone says it is.
  ASSERT_TRUE(menu.IsChecked(kVisibleItem));
  ToggleMainWindow(Main());
  EXPECT_EQ(dialogHides, 2);
  dialogShown = true;
  menu.SetChecked(kVisibleItem, true);
  ToggleMainWindow(Main());
  EXPECT_EQ(dialogHides, 3);
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(dialogShows, 2);
}

// The colour the window erases its client area with, as pixels show it.
COLORREF ErasedColor(HWND window) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap is made to match the screen, because a new memory context starts with a monochrome
  // one, which could not hold the ring's colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 100);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
  const COLORREF color = GetPixel(memory, 0, 0);
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return color;
}

TEST_F(MainWindowTest, FocusRingTurnsBlueAndSilver) {
  HWND window = Window();
  EXPECT_EQ(ErasedColor(window), kInitialRingColor);
  // The focus messages are sent by hand, so the colours can be checked while the window stays
  // hidden and without moving the real focus.
  SendMessageA(window, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(ErasedColor(window), kFocusedRingColor);
  SendMessageA(window, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(ErasedColor(window), kUnfocusedRingColor);
  SendMessageA(window, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(ErasedColor(window), kFocusedRingColor);
}

TEST_F(MainWindowTest, RealFocusChangesTheRingAndRepaints) {
  HWND window = Window();
  Main().window.Show();
  SetForegroundWindow(window);
  SetFocus(window);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window; }));
  EXPECT_EQ(Main().window.BackgroundColor(), kFocusedRingColor);
  RECT update{};
  // This empties the update region, so whatever is found there afterwards was invalidated by the
  // loss of focus.
  ValidateRect(window, nullptr);
  SetFocus(owner.Handle());
  EXPECT_EQ(Main().window.BackgroundColor(), kUnfocusedRingColor);
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << "the ring is drawn again";
}

// The ring is 1 pixel wide on each side. The overall bar covers x from 1 to 4, the phase bar
// starts at 4 and runs to 1 pixel before the client's right edge. With the overall bar hidden, the
// phase bar takes over its 3 pixels and starts at 1.
TEST_F(MainWindowTest, BarsFillTheInnerAreaWithTheOverallBarAtTheLeft) {
  HWND window = Window();
  WindowBounds bounds = GetMainWindowBounds(Main());
  bounds.width = 260;
  bounds.height = 40;
  SetMainWindowBounds(Main(), bounds);
  RECT client{};
  GetClientRect(window, &client);
  const RECT overall = ChildRect(Main().OverallBar.Handle());
  const RECT phase = ChildRect(Main().PhaseBar.Handle());
  EXPECT_EQ(overall.left, 1);
  EXPECT_EQ(overall.top, 1);
  EXPECT_EQ(Width(overall), 3);
  EXPECT_EQ(overall.bottom, client.bottom - 1);
  EXPECT_EQ(phase.left, 4);
  EXPECT_EQ(phase.top, 1);
  EXPECT_EQ(phase.right, client.right - 1);
  EXPECT_EQ(phase.bottom, client.bottom - 1);

  SetOverallBarVisible(Main(), false);
  // IsWindowVisible also depends on the parent, which is not shown in this test. The WS_VISIBLE
  // style bit tells the bar's own state.
  EXPECT_FALSE(IsWindowVisible(Main().OverallBar.Handle()) ||
               (GetWindowLongA(Main().OverallBar.Handle(), GWL_STYLE) & WS_VISIBLE));
  const RECT wide = ChildRect(Main().PhaseBar.Handle());
  EXPECT_EQ(wide.left, 1);
  EXPECT_EQ(wide.right, client.right - 1);

  SetOverallBarVisible(Main(), true);
  EXPECT_EQ(ChildRect(Main().PhaseBar.Handle()).left, 4);
  EXPECT_EQ(Width(ChildRect(Main().OverallBar.Handle())), 3);
}

TEST_F(MainWindowTest, NarrowWindowLeavesThePhaseBarZeroWide) {
  WindowBounds bounds = GetMainWindowBounds(Main());
  bounds.width += 1;  // the client area takes the sizing frame from here on
  SetMainWindowBounds(Main(), bounds);
  RECT client{};
  GetClientRect(Window(), &client);
  // Taking off all but 3 pixels of the client width leaves 3, and the ring takes 2 of them.
  // Windows may enforce a larger minimum, so the client area is read again and the expectation
  // follows from what it really is.
  bounds.width -= Width(client) - 3;  // an inner area of 1 pixel, if the system allows it
  SetMainWindowBounds(Main(), bounds);
  GetClientRect(Window(), &client);
  const int inner = Width(client) - 2;
  ASSERT_LT(inner, 10);
  EXPECT_EQ(Width(ChildRect(Main().OverallBar.Handle())), 3);
  // The overall bar keeps its 3 pixels and the phase bar gets the rest, but not less than 0: an
  // inner width of 1 gives 0, one of 5 gives 2.
  EXPECT_EQ(Width(ChildRect(Main().PhaseBar.Handle())), inner > 3 ? inner - 3 : 0);
}

TEST_F(MainWindowTest, EqualBoundsChangeNothingAndOthersApplyAtOnce) {
  const WindowBounds bounds = GetMainWindowBounds(Main());
  messages.clear();
  SetMainWindowBounds(Main(), bounds);
  // SetWindowPos normally sends this message before it changes anything, so a count of 0 shows
  // that equal bounds did not get that far.
  EXPECT_EQ(Count(WM_WINDOWPOSCHANGING), 0);
  const WindowBounds moved{-300, 20, bounds.width + 5, bounds.height + 2};
  SetMainWindowBounds(Main(), moved);
  const WindowBounds now = GetMainWindowBounds(Main());
  EXPECT_EQ(now.left, -300);
  EXPECT_EQ(now.top, 20);
  EXPECT_EQ(now.width, moved.width);
  EXPECT_EQ(now.height, moved.height);
  EXPECT_NE(GetWindowLongA(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "z-order kept";
}

struct Layered {
  bool layered;
  BYTE alpha;
};

Layered LayeredState(HWND window) {
  Layered state{(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, 0};
  COLORREF key = 0;
  DWORD flags = 0;
  // The alpha is read just for a layered window; otherwise it stays 0 and the layered flag has to
  // be looked at first.
  if (state.layered) GetLayeredWindowAttributes(window, &key, &state.alpha, &flags);
  return state;
}

TEST_F(MainWindowTest, AlphaKeepsItsLowByteAndTheSameByteChangesNothing) {
  HWND window = Window();
  EXPECT_EQ(GetMainWindowAlpha(Main()), 200);
  Layered state = LayeredState(window);
  EXPECT_TRUE(state.layered);
  EXPECT_EQ(state.alpha, 200);

  // Something else sets the window's alpha; storing 200 again must not touch it.
  SetLayeredWindowAttributes(window, 0, 100, LWA_ALPHA);
  SetMainWindowAlpha(Main(), 200);
  // The value stays at 100 because the setter compares the new byte with the one it stored, not
  // with what the window currently has.
  EXPECT_EQ(LayeredState(window).alpha, 100);

  // 300 is 256 + 44, so the low byte is 44.
  SetMainWindowAlpha(Main(), 300);
  EXPECT_EQ(GetMainWindowAlpha(Main()), 44);
  EXPECT_EQ(LayeredState(window).alpha, 44);

  SetMainWindowAlpha(Main(), 255);
  EXPECT_EQ(GetMainWindowAlpha(Main()), 255);
  // At 255 the window is fully opaque and gives up the layered style. The next smaller value has
  // to bring the style back, which the step to 0 checks.
  EXPECT_FALSE(LayeredState(window).layered);

  SetMainWindowAlpha(Main(), 0);
  state = LayeredState(window);
  EXPECT_TRUE(state.layered);
  EXPECT_EQ(state.alpha, 0);

  // The low byte of -1 is 255, so this behaves like a request for full opacity.
  SetMainWindowAlpha(Main(), -1);
  EXPECT_EQ(GetMainWindowAlpha(Main()), 255);
  EXPECT_FALSE(LayeredState(window).layered);
}

// An opaque window draws itself again from scratch, bars included: they
// showed the layered window's composition until then.
TEST_F(MainWindowTest, TurningOpaqueRedrawsTheWindowAndItsBars) {
  Main().TickTimer.Stop();
  Main().window.Show();
  HWND bars[] = {Window(), Main().PhaseBar.Handle(), Main().OverallBar.Handle()};
  PumpUntil([&] { return !GetUpdateRect(Window(), nullptr, FALSE); });
  for (HWND each : bars) ValidateRect(each, nullptr);
  SetMainWindowAlpha(Main(), 255);
  for (HWND each : bars) EXPECT_TRUE(GetUpdateRect(each, nullptr, FALSE)) << each;
}

LOGFONTA FontOf(HFONT font) {
  LOGFONTA description{};
  GetObjectA(font, sizeof description, &description);
  return description;
}

TEST_F(MainWindowTest, PhaseBarFontIsArial30AndRebuiltOnlyForANewHeight) {
  const LOGFONTA initial = FontOf(Main().PhaseBar.Font());
  // A positive height is the height of the character cell, a negative one that of the characters
  // themselves. The sign therefore has to survive, as the step to -20 checks below.
  EXPECT_EQ(initial.lfHeight, 30);
  EXPECT_STREQ(initial.lfFaceName, "Arial");
  EXPECT_EQ(initial.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(initial.lfWeight, 0);
  EXPECT_EQ(GetPhaseBarFontHeight(Main()), 30);

  Main().window.Show();
  HWND bar = Main().PhaseBar.Handle();
  const HFONT before = Main().PhaseBar.Font();
  PumpUntil([&] { return !GetUpdateRect(bar, nullptr, FALSE); });
  // The bar starts with nothing left to paint, so a later update region comes from the font call
  // alone.
  ValidateRect(bar, nullptr);
  SetPhaseBarFontHeight(Main(), 30);
  // The same handle shows that no new font was made.
  EXPECT_EQ(Main().PhaseBar.Font(), before);
  EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE)) << "the same height repaints nothing";

  SetPhaseBarFontHeight(Main(), -20);
  EXPECT_EQ(GetPhaseBarFontHeight(Main()), -20);
  EXPECT_EQ(FontOf(Main().PhaseBar.Font()).lfHeight, -20);
  EXPECT_STREQ(FontOf(Main().PhaseBar.Font()).lfFaceName, "Arial");
  EXPECT_TRUE(GetUpdateRect(bar, nullptr, FALSE)) << "a new height repaints the bar";
}

TEST_F(MainWindowTest, ShowEventRunsAtEachShowingBeforeTheFirstTickAndPaint) {
  EXPECT_EQ(shownCount, 0);
  // A timer message waits, but the show comes first.
  ASSERT_TRUE(WaitFor([] { return (HIWORD(GetQueueStatus(QS_TIMER)) & QS_TIMER) != 0; }))
      << "the tick timer is due";
  messages.clear();
  Main().window.Show();
  EXPECT_EQ(shownCount, 1);
  // The second recorded by the shown handler is still 0, so the waiting tick had not been handled
  // when the handler ran.
  EXPECT_EQ(cycleSecondAtShow, 0);
  EXPECT_EQ(Count(WM_PAINT), 0);
  Main().window.Show();  // already shown
  EXPECT_EQ(shownCount, 1);
  ASSERT_TRUE(PumpUntil([] { return ExerciseState.CycleSecond > 0; }))
      << "the timer drives the clock";

  Main().window.Hide();
  // Shown through SWP_SHOWWINDOW, a window gets no WM_SHOWWINDOW message, so the event cannot
  // depend on that message alone.
  SetWindowPos(Window(), nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(shownCount, 2) << "a show without WM_SHOWWINDOW counts too";
}

bool RecordBarMessage(std::vector<UINT>& messages, HWND, UINT message, WPARAM, LPARAM,
                      LRESULT& result) {
  messages.push_back(message);
  return HandleBarHitTest(message, result);
}

int CountOf(const std::vector<UINT>& messages, UINT message) {
  return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

// A window of the test's own, shown, to take the foreground from the bar.
bool ShowOtherWindow(kit::Form& other) {
  kit::FormArgs args;
  args.text = "other";
  args.style = WS_POPUP;
  args.left = 10;
  args.top = 10;
  args.width = 100;
  args.height = 40;
  if (!other.Create(args)) return false;
  other.Show();
  return true;
}

// The default handling draws the frame anew, over the client area that
// covers it, so the bar draws itself again, erased, each time the activation
// goes and comes.
TEST_F(MainWindowTest, ActivationGoingAndComingRepaintsThePhaseBar) {
  Main().TickTimer.Stop();  // no clock repaints in between
  std::vector<UINT> bar;
  Main().PhaseBar.hook = kit::Bind<&RecordBarMessage>(bar);
  kit::Form other;
  ASSERT_TRUE(ShowOtherWindow(other));
  Main().window.Show();
  HWND phaseBar = Main().PhaseBar.Handle();
  const auto settledWith = [&](HWND active) {
    return PumpUntil([&] {
      return GetForegroundWindow() == active && !GetUpdateRect(phaseBar, nullptr, FALSE) &&
             !GetUpdateRect(Window(), nullptr, FALSE);
    });
  };
  SetForegroundWindow(Window());
  ASSERT_TRUE(settledWith(Window()));
  for (HWND active : {other.Handle(), Window()}) {
    SCOPED_TRACE(active == Window() ? "activated" : "deactivated");
    bar.clear();
    const int activations = Count(WM_NCACTIVATE);
    SetForegroundWindow(active);
    ASSERT_TRUE(settledWith(active));
    EXPECT_GT(Count(WM_NCACTIVATE), activations);
    EXPECT_GT(CountOf(bar, WM_ERASEBKGND), 0) << "invalidated with erase";
    EXPECT_GT(CountOf(bar, WM_PAINT), 0);
  }
}

std::ptrdiff_t Position(const std::vector<UINT>& messages, UINT message) {
  // A message that is not in the list gets the position just past the end, equal to the size of
  // the list.
  return std::find(messages.begin(), messages.end(), message) - messages.begin();
}

// Before the menu opens, exactly one pending message is let through: the
// first of two that wait; the menu's own loop takes the second.
TEST_F(MainWindowTest, OnePendingMessageIsProcessedBeforeTheMenuOpens) {
  constexpr UINT kFirst = WM_APP + 21, kSecond = WM_APP + 22;
  Main().TickTimer.Stop();
  Main().window.Show();
  PumpUntil([] { return true; });  // nothing else posted waits
  PostMessageA(Window(), kFirst, 0, 0);
  PostMessageA(Window(), kSecond, 0, 0);
  messages.clear();
  ShowPopupMenu(Main(), 300, 200, kit::OwnerFocus::kTake);
  const std::ptrdiff_t menu = Position(messages, WM_INITMENUPOPUP);
  ASSERT_LT(menu, static_cast<std::ptrdiff_t>(messages.size())) << "the menu opened";
  EXPECT_LT(Position(messages, kFirst), menu);
  EXPECT_GT(Position(messages, kSecond), menu);
}

// Shift+F10 and the context-menu key reach the bar as WM_CONTEXTMENU without
// a point; that form alone opens the menu, below the bar. One with a point
// is left to the default handling.
TEST_F(MainWindowTest, OnlyTheKeyboardsContextMenuMessageOpensTheMenuBelowTheBar) {
  HWND window = Window();
  Main().window.Show();
  const WindowBounds bounds = GetMainWindowBounds(Main());
  RECT menu{};
  whileMenuOpen = [&] { menu = OpenMenuRect(); };
  messages.clear();
  EXPECT_EQ(SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1), 0);
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 1);
  EXPECT_EQ(menu.left, bounds.left);
  EXPECT_EQ(menu.top, bounds.top + bounds.height);

  LRESULT result = 0;
  EXPECT_FALSE(HandleMainWindowMessage(Main(), window, WM_CONTEXTMENU,
                                       reinterpret_cast<WPARAM>(window),
                                       MAKELPARAM(bounds.left + 5, bounds.top + 2), result));
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 1) << "no menu for a point";
}

// The documented idiom's benign message after the menu must arrive: the
// menu's owner is destroyed right after the menu, the bar lives on.
TEST_F(MainWindowTest, TheBenignMessageAfterTheMenuGoesToTheBar) {
  Main().TickTimer.Stop();
  Main().window.Show();
  PumpUntil([] { return true; });
  messages.clear();
  SendMessageA(Window(), WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(300, 200));
  ASSERT_EQ(Count(WM_INITMENUPOPUP), 1);
  EXPECT_TRUE(PumpUntil([&] { return Count(WM_NULL) > 0; }, 5000));
}

// While the bar's own menu is open its owner, a window of the bar's, has the
// focus for the bar, and the ring stays blue; afterwards the focus is the
// bar's again, unless another window took the foreground meanwhile.
TEST_F(MainWindowTest, TheRingStaysBlueWhileTheBarsMenuIsOpenAndTheFocusComesBack) {
  HWND window = Window();
  kit::Form other;
  ASSERT_TRUE(ShowOtherWindow(other));
  Main().window.Show();
  for (bool clickedAway : {false, true}) {
    SCOPED_TRACE(clickedAway ? "another window took the foreground" : "closed within");
    SetForegroundWindow(window);
    SetFocus(window);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window; }));
    COLORREF ringWhileOpen = 0;
    HWND focusWhileOpen = nullptr, focusOwnerWhileOpen = nullptr;
    whileMenuOpen = [&] {
      ringWhileOpen = ErasedColor(window);
      focusWhileOpen = GetFocus();
      focusOwnerWhileOpen = GetWindow(focusWhileOpen, GW_OWNER);
      if (!clickedAway) return;
      // The owner takes the focus once more at this first idle, before any
      // click could come; then the click elsewhere.
      SendMessageA(focusWhileOpen, WM_ENTERIDLE, MSGF_MENU, 0);
      SetForegroundWindow(other.Handle());
    };
    SendMessageA(window, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(300, 200));
    ASSERT_NE(focusWhileOpen, nullptr) << "the menu opened";
    EXPECT_NE(focusWhileOpen, window);
    EXPECT_EQ(focusOwnerWhileOpen, window) << "the menu's owner has it";
    EXPECT_EQ(ringWhileOpen, kFocusedRingColor);
    PumpUntil([] { return true; });
    if (clickedAway) {
      EXPECT_EQ(GetFocus(), other.Handle());
      EXPECT_EQ(ErasedColor(window), kUnfocusedRingColor);
    } else {
      EXPECT_EQ(GetFocus(), window);
      EXPECT_EQ(ErasedColor(window), kFocusedRingColor);
    }
  }
}

// A drag ends without a release too: at the first move without the left
// button (a release lost while the capture stayed, as when a secure desktop
// took the input meanwhile) and when another window takes the capture. The
// bar stays where it was then, whatever moves come later.
TEST_F(MainWindowTest, ADragEndsAtAMoveWithoutTheButtonAndWhenTheCaptureGoes) {
  HWND window = Window();
  const WindowBounds home = GetMainWindowBounds(Main());
  struct Case {
    const char* name;
    bool byMove;  // otherwise the capture goes to another window
  };
  for (const Case& c :
       {Case{"a move without the button", true}, Case{"the capture taken", false}}) {
    SCOPED_TRACE(c.name);
    // Pressed away from the message's position, which a move takes for the
    // pointer's: a move that still drags shifts the bar.
    const DWORD at = GetMessagePos();
    const int pressX = GET_X_LPARAM(at) + 40, pressY = GET_Y_LPARAM(at) + 30;
    EXPECT_EQ(SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pressX, pressY)), 0);
    ASSERT_TRUE(Main().drag) << "a press on the body starts a drag";
    ASSERT_EQ(GetCapture(), window);
    if (c.byMove) {
      SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    } else {
      SetCapture(owner.Handle());
    }
    EXPECT_FALSE(Main().drag);
    EXPECT_NE(GetCapture(), window) << "the capture is given up";
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 3));
    const WindowBounds now = GetMainWindowBounds(Main());
    EXPECT_EQ(now.left, home.left);
    EXPECT_EQ(now.top, home.top);
    ReleaseCapture();
  }
}

// A close request that is already waiting (a quick "&Exit", the end of the
// session) runs before the menu, while the hidden bar waits below the
// screens: the close saves the bar's own place, and no menu opens.
MainWindow* closing = nullptr;
// The close handler is a plain function that gets just the window, so it leaves its findings in
// variables outside the test.
WindowBounds boundsAtClose;
void RecordBoundsAtClose(MainWindow& mainWindow) {
  // The bounds are read through MainWindowSettings while the bar is still moved away. They must be
  // the place it belongs to, not the place where it waits.
  boundsAtClose = MainWindowSettings(mainWindow).GetBounds();
  closing = &mainWindow;
}

TEST_F(MainWindowTest, PendingCloseRunsBeforeTheMenuAndSavesTheBarsOwnPlace) {
  const WindowBounds home = GetMainWindowBounds(Main());
  Main().events.closeRequested = &RecordBoundsAtClose;
  HWND window = Window();
  PostMessageA(window, WM_CLOSE, 0, 0);
  ShowPopupMenu(Main(), 300, 200, kit::OwnerFocus::kTake);  // hidden: it waits below the screens
  EXPECT_EQ(closing, &Main());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 0);
  EXPECT_EQ(boundsAtClose.left, home.left);
  EXPECT_EQ(boundsAtClose.top, home.top);
  EXPECT_EQ(boundsAtClose.width, home.width);
  EXPECT_EQ(boundsAtClose.height, home.height);
  EXPECT_FALSE(Main().homeWhileParked) << "nothing is left parked";
}

// Closing destroys the native window but not the MainWindow record, which the fixture still owns.
// Its handles turn null, so they can still be asked for afterwards.
TEST_F(MainWindowTest, CloseRequestRunsTheHandlerAndDestroysTheWindow) {
  HWND window = Window();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(closeCount, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Main().window.Handle(), nullptr);
  EXPECT_EQ(Main().PhaseBar.Handle(), nullptr);
}

}  // namespace

namespace {

// Sends real mouse input to the shown window, so that hit testing and the change into non-client
// messages are done by Windows. SetUp brings the window to the foreground, puts the cursor in its
// middle and clears the recorded messages, so the tests count what their own clicks cause.
class MouseTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Main().window.Show();
    SetForegroundWindow(Window());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Window(); }));
    const WindowBounds bounds = GetMainWindowBounds(Main());
    // A point on the phase bar.
    x = bounds.left + bounds.width / 2;
    y = bounds.top + bounds.height / 2;
    SendMouse(MOUSEEVENTF_MOVE, x, y);
    // Synthetic input arrives with a delay, so the clicks have to wait until the cursor is really
    // at the point.
    ASSERT_TRUE(PumpUntil([&] {
      POINT cursor{};
      GetCursorPos(&cursor);
      return cursor.x == x && cursor.y == y;
    }));
    messages.clear();
  }
  int x = 0, y = 0;
};

TEST_F(MouseTest, RightClickOnABarReachesTheWindowAsANonClientRelease) {
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  SendMouse(MOUSEEVENTF_RIGHTUP);
  // The bar lets the point through and the main window answers HTCAPTION, so the release arrives
  // as WM_NCRBUTTONUP. The default handling of that message would go on to WM_CONTEXTMENU; the
  // window takes the message itself instead.
  EXPECT_TRUE(PumpUntil([&] { return Count(WM_NCRBUTTONUP) > 0; }));
  EXPECT_EQ(Count(WM_CONTEXTMENU), 0) << "the window system's own menu does not appear";
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 1) << "the program's own popup menu only";
}

// The bar follows the pointer from the press by the pointer's offset, on a
// bar as on the ring, and stays once the button is up.
TEST_F(MouseTest, ADragMovesTheBarWithThePointerAndTheReleaseEndsIt) {
  const WindowBounds home = GetMainWindowBounds(Main());
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpUntil([&] { return Main().drag.has_value(); }));
  SendMouse(MOUSEEVENTF_MOVE, x + 30, y - 20);
  EXPECT_TRUE(PumpUntil([&] {
    const WindowBounds now = GetMainWindowBounds(Main());
    return now.left == home.left + 30 && now.top == home.top - 20;
  })) << GetMainWindowBounds(Main()).left
      << "," << GetMainWindowBounds(Main()).top;
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return !Main().drag; }));
  EXPECT_NE(GetCapture(), Window());
  SendMouse(MOUSEEVENTF_MOVE, x + 50, y - 20);  // still over the bar
  ASSERT_TRUE(PumpUntil([&] { return Count(WM_NCMOUSEMOVE) + Count(WM_MOUSEMOVE) > 0; }));
  PumpUntil([] { return true; });
  const WindowBounds after = GetMainWindowBounds(Main());
  EXPECT_EQ(after.left, home.left + 30);
  EXPECT_EQ(after.top, home.top - 20);
  EXPECT_EQ(after.width, home.width);
  EXPECT_EQ(after.height, home.height);
}

TEST_F(MouseTest, DoubleClickOnABarIsANonClientDoubleClickAndDoesNotMaximise) {
  const WindowBounds before = GetMainWindowBounds(Main());
  // Two quick presses at the same point form the double click. On a caption, Windows may answer it
  // by maximising the window, which is why the size and the style are compared afterwards.
  for (int i = 0; i < 2; ++i) {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
  }
  EXPECT_TRUE(PumpUntil([&] { return Count(WM_NCLBUTTONDBLCLK) > 0; }));
  const WindowBounds after = GetMainWindowBounds(Main());
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(GetWindowLongA(Window(), GWL_STYLE) & WS_MAXIMIZE, 0);
}

}  // namespace
