/*
 * Exercises the window classes of the kit against real Win32 windows: forms, a paint box, a timer,
 * the message loop and the typed handlers that join them. Each test binds a free or static
 * function to a local object with kit::Bind, makes something happen, and reads what the handler
 * left in that object. Sent messages and direct calls are checked at once, while painting and
 * timer ticks need PumpUntil to deliver them. The handler rules are checked partly at compile
 * time, by static_assert.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/in_process/pump_until.h"
#include "ui/kit/form.h"
#include "ui/kit/message_loop.h"
#include "ui/kit/paint_box.h"
#include "ui/kit/timer.h"

namespace {

void Count(int& count) { ++count; }

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::FormArgs args;
    args.text = "form";
    // WS_THICKFRAME takes its border out of the 200 by 80 window, so tests that need the inner
    // size ask GetClientRect instead of using these numbers.
    args.style = WS_POPUP | WS_THICKFRAME;
    args.left = 50;
    args.top = 60;
    args.width = 200;
    args.height = 80;
    ASSERT_TRUE(form.Create(args));
    // Bound only after Create, so the count starts with the form already made. A test that assigns
    // onShow again replaces this counter.
    form.onShow = kit::Bind<&Count>(shows);
  }

  kit::Form form;
  int shows = 0;
};

TEST_F(FormTest, IsCreatedHiddenAndRaisesShowAtEachChangeToShown) {
  EXPECT_FALSE(form.IsVisible());
  EXPECT_EQ(shows, 0);
  form.Show();
  EXPECT_EQ(shows, 1);
  form.Show();
  SetWindowPos(form.Handle(), nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(shows, 1) << "showing a shown window is no change";
  form.Hide();
  form.Show(SW_SHOWNA);
  EXPECT_EQ(shows, 2);
  form.Hide();
  // This shows the window without calling Form::Show, so the count reaches 3 only if the event
  // follows the window's own change of visibility.
  SetWindowPos(form.Handle(), nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(shows, 3);
  EXPECT_TRUE(form.IsVisible());
}

// The first check runs inside the handler: it fails if the window is already visible when onShow
// is raised. The new place and size differ from those of SetUp, so the caller can tell that the
// move lasted.
void MoveWhileHidden(kit::Form& form) {
  EXPECT_FALSE(form.IsVisible());
  SetWindowPos(form.Handle(), nullptr, 300, 310, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(FormTest, ShowHandlerMayMoveTheWindowBeforeItAppears) {
  form.onShow = kit::Bind<&MoveWhileHidden>(form);
  form.Show();
  RECT rect{};
  GetWindowRect(form.Handle(), &rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 310);
  EXPECT_EQ(rect.right - rect.left, 120);
  EXPECT_TRUE(form.IsVisible());
}

// The answer goes back through the event's reference argument: with accept set to false the window
// survives WM_CLOSE.
void RefuseClose(int& closes, bool& accept) {
  ++closes;
  accept = false;
}

TEST_F(FormTest, CloseHandlerDecidesWhetherTheWindowGoes) {
  int closes = 0;
  form.onClose = kit::Bind<&RefuseClose>(closes);
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 1);
  ASSERT_NE(form.Handle(), nullptr);
  form.onClose = {};
  // Kept aside because form.Handle() is null once the window is destroyed, and IsWindow needs the
  // old handle.
  HWND window = form.Handle();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(form.Handle(), nullptr);
}

void RecordAlignment(std::vector<RECT>& aligned, const RECT& inner) { aligned.push_back(inner); }

TEST_F(FormTest, MarginsShrinkTheInnerRectAndAlignmentFollowsTheSize) {
  std::vector<RECT> aligned;
  form.onAlign = kit::Bind<&RecordAlignment>(aligned);
  form.SetMargins(kit::Margins{1, 2, 3, 4});
  // SetMargins raises the alignment itself, once, without any change of size.
  ASSERT_EQ(aligned.size(), 1u);
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(aligned[0].left, 1);
  EXPECT_EQ(aligned[0].top, 2);
  EXPECT_EQ(aligned[0].right, client.right - 3);
  EXPECT_EQ(aligned[0].bottom, client.bottom - 4);

  SetWindowPos(form.Handle(), nullptr, 0, 0, 250, 90, SWP_NOMOVE | SWP_NOZORDER);
  // At least two, as one resize may align more than once; the last entry is the one that must
  // match the new client area.
  ASSERT_GE(aligned.size(), 2u);
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(aligned.back().right, client.right - 3);

  // Asks for a size smaller than the margins. With a client width of 0, left would be 1 and right
  // 0 - 3 = -3, a width of -4 unless InnerRect limits it.
  SetWindowPos(form.Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  const RECT inner = form.InnerRect();
  EXPECT_GE(inner.right, inner.left) << "never a negative size";
  EXPECT_GE(inner.bottom, inner.top);
}

void RunCommand(std::vector<WPARAM>& commands, WPARAM wParam, bool& handled) {
  commands.push_back(wParam);
  handled = true;
}

void RecordEnding(std::vector<LPARAM>& endings, LPARAM reason) { endings.push_back(reason); }

TEST_F(FormTest, MenuCommandsAndSessionEndReachTheirHandlers) {
  std::vector<WPARAM> commands;
  form.onCommand = kit::Bind<&RunCommand>(commands);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(101, 0), 0);
  // A high word of 1 marks an accelerator, 0 a menu item. Both come with a null lParam, and the
  // handler gets the whole wParam, so it can tell them apart.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(102, 1), 0);
  // A control's notification is not a menu command.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(7, BN_CLICKED),
               reinterpret_cast<LPARAM>(form.Handle()));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(LOWORD(commands[0]), 101);
  EXPECT_EQ(HIWORD(commands[1]), 1);

  std::vector<LPARAM> endings;
  form.onSessionEnding = kit::Bind<&RecordEnding>(endings);
  // WM_QUERYENDSESSION only asks, and WM_ENDSESSION with FALSE says the session goes on, so
  // neither may reach the handler.
  SendMessageA(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP);
  SendMessageA(form.Handle(), WM_ENDSESSION, FALSE, ENDSESSION_CLOSEAPP);
  EXPECT_TRUE(endings.empty()) << "a cancelled end of session";
  SendMessageA(form.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
  SendMessageA(form.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(endings, (std::vector<LPARAM>{ENDSESSION_CLOSEAPP, 0})) << "with the reason";
}

TEST_F(FormTest, BackgroundColourErasesTheClientArea) {
  form.SetBackgroundColor(0x000000FF);
  kit::MemoryDC dc;
  HDC screen = GetDC(nullptr);
  // Made from the screen DC because a new memory DC holds a monochrome bitmap, and one compatible
  // with it could not show the red that is read back.
  kit::Bitmap bitmap(CreateCompatibleBitmap(screen, 300, 120));
  ReleaseDC(nullptr, screen);
  // Declared after the DC and the bitmap, so it is destroyed before them; GDI does not delete a
  // bitmap that is still selected into a DC.
  const kit::ScopedSelectObject select(dc.Get(), bitmap.Get());
  EXPECT_NE(SendMessageA(form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0), 0);
  EXPECT_EQ(GetPixel(dc.Get(), 5, 5), 0x000000FFu);
  EXPECT_EQ(form.BackgroundColor(), 0x000000FFu);
}

struct Painted {
  int count = 0, width = 0, height = 0;
  static void Paint(Painted& self, HDC dc, int width, int height) {
    EXPECT_NE(dc, nullptr);
    ++self.count;
    self.width = width;
    self.height = height;
  }
};

TEST(PaintBoxTest, PaintsWithItsClientSizeAndKeepsItsFont) {
  kit::Form parent;
  kit::FormArgs args;
  args.style = WS_POPUP;
  args.left = 10;
  args.top = 10;
  args.width = 200;
  args.height = 50;
  ASSERT_TRUE(parent.Create(args));
  kit::PaintBox box;
  // The RECT holds edges, not sizes: 105 - 5 = 100 wide and 26 - 6 = 20 high, the values the paint
  // handler must receive. SetBounds below takes a width and height instead.
  ASSERT_TRUE(box.Create(parent.Handle(), RECT{5, 6, 105, 26}));
  Painted painted;
  box.onPaint = kit::Bind<&Painted::Paint>(painted);
  parent.Show(SW_SHOWNA);
  ASSERT_TRUE(PumpUntil([&] { return painted.count > 0; }));
  EXPECT_EQ(painted.width, 100);
  EXPECT_EQ(painted.height, 20);

  box.SetBounds(1, 1, -5, 10);
  RECT client{};
  GetClientRect(box.Handle(), &client);
  EXPECT_EQ(client.right, 0) << "a negative width counts as 0";

  LOGFONTA font{};
  font.lfHeight = 12;
  lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
  box.SetFont(font);
  const HFONT first = box.Font();
  // Asking for the height already in use answers false and keeps the same HFONT; only a real
  // change, 12 to 14, answers true.
  EXPECT_FALSE(box.SetFontHeight(12));
  EXPECT_EQ(box.Font(), first);
  EXPECT_TRUE(box.SetFontHeight(14));
  EXPECT_EQ(box.FontDescription().lfHeight, 14);
  box.SetVisible(false);
  EXPECT_FALSE(box.IsVisible());
}

TEST(TimerTest, CallsItsHandlerUntilStopped) {
  kit::Form owner;
  kit::FormArgs args;
  args.style = WS_POPUP;
  ASSERT_TRUE(owner.Create(args));
  kit::Timer timer;
  int ticks = 0;
  timer.onTimer = kit::Bind<&Count>(ticks);
  // Attach sets the window and the 20 ms period but does not start the timer.
  timer.Attach(owner.Handle(), 20);
  EXPECT_FALSE(timer.IsRunning());
  timer.Start();
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  timer.Stop();
  const int stopped = ticks;
  // Pump once more for any tick that was due: none may arrive after Stop.
  PumpUntil([] { return true; });
  EXPECT_EQ(ticks, stopped);
}

struct Seen {
  static constexpr UINT kSwallowed = WM_APP + 7, kClose = WM_APP + 8;
  int swallowed = 0, closes = 0;
  HWND window = nullptr;
  // Answering true consumes the message; anything else passes on to normal dispatch. kClose
  // destroys the window from inside the filter, while the loop is still running.
  static bool Filter(Seen& self, MSG& message) {
    if (message.message == kSwallowed) {
      ++self.swallowed;
      return true;
    }
    if (message.message == kClose) {
      ++self.closes;
      DestroyWindow(self.window);
      return true;
    }
    return false;
  }
};

// The loop drains what is pending, runs the filters first, and ends when its
// window goes, once it has taken what was pending then. It can run once per
// process: the terminating flag stays set.
TEST(MessageLoopTest, FiltersRunFirstAndTheLoopEndsWithItsWindow) {
  kit::Form window;
  kit::FormArgs args;
  args.style = WS_POPUP;
  ASSERT_TRUE(window.Create(args));
  window.endsMessageLoop = true;
  Seen seen;
  seen.window = window.Handle();
  const kit::MessageFilter filter = kit::Bind<&Seen::Filter>(seen);
  ASSERT_TRUE(kit::AddMessageFilter(filter));
  PostMessageA(window.Handle(), Seen::kSwallowed, 0, 0);
  PostMessageA(window.Handle(), Seen::kSwallowed, 0, 0);
  PostMessageA(window.Handle(), Seen::kClose, 0, 0);
  // Posted to the thread, not the window, so it does not depend on the window that kClose destroys
  // first. It is the third swallowed message: two before the close and this one after it.
  PostMessageA(nullptr, Seen::kSwallowed, 0, 0);  // still pending as the window goes
  kit::RunMessageLoop();
  kit::RemoveMessageFilter(filter);
  EXPECT_TRUE(kit::IsMessageLoopTerminating());
  EXPECT_EQ(seen.swallowed, 3);
  EXPECT_EQ(seen.closes, 1);
  EXPECT_EQ(window.Handle(), nullptr);
}

struct Counter {
  int count = 0;
};
struct Other {};

void Increment(Counter& counter) { ++counter.count; }
void Read(const Counter& counter, int& seen) { seen = counter.count; }
// The count is raised before the comparison, so from 0 it answers true; what matters here is the
// bool result that a filter needs.
bool Consume(Counter& counter, MSG&) { return ++counter.count > 0; }

// Asks whether the result of Bind converts to the event type. Bind itself must accept a mismatched
// pair and leave the refusal to the conversion, since an error inside this expression would stop
// the build instead of giving false.
template <auto Function, typename Context, typename Event>
constexpr bool kBinds =
    std::is_convertible_v<decltype(kit::Bind<Function>(std::declval<Context&>())), Event>;

// A handler bound to what it does not take fails the build instead of
// getting another object at run time; a handler written for the untyped
// context of old no longer compiles.
static_assert(kBinds<&Increment, Counter, kit::Handler<>>);
static_assert(!kBinds<&Increment, Other, kit::Handler<>>, "a wrong context");
static_assert(!kBinds<&Increment, const Counter, kit::Handler<>>, "a const context to a mutable");
static_assert(!kBinds<&Increment, Counter, kit::Handler<bool&>>, "the event's arguments");
static_assert(!kBinds<&Increment, Counter, kit::MessageFilter>, "a filter must answer");
static_assert(kBinds<&Consume, Counter, kit::MessageFilter>);
static_assert(!std::is_constructible_v<kit::Handler<>, void (*)(void*), void*>);
static_assert(!std::is_constructible_v<kit::MessageHook, void*>);

TEST(HandlerTest, EachHandlerGetsTheObjectItWasBoundTo) {
  Counter first, second;
  const kit::Handler<> one = kit::Bind<&Increment>(first);
  const kit::Handler<> two = kit::Bind<&Increment>(second);
  one();
  two();
  two();
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(second.count, 2);
  EXPECT_FALSE(one == two) << "the same function on another object is another handler";
  // Equality goes by function and object together, so a handler bound afresh to the same pair
  // equals the first one.
  EXPECT_TRUE(one == kit::Handler<>(kit::Bind<&Increment>(first)));

  const Counter& readOnly = second;
  const kit::Handler<int&> read = kit::Bind<&Read>(readOnly);
  int seen = 0;
  read(seen);
  EXPECT_EQ(seen, 2) << "a const object, and an argument written back";

  const kit::MessageFilter unset;
  MSG message{};
  EXPECT_FALSE(unset(message)) << "an unset filter consumes nothing";
}

}  // namespace
