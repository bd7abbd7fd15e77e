/*
 * Checks that fixing a form's size drops its sizing frame while its client area and position stay,
 * and that later size changes are refused but moves are not. The fixture creates the form with a
 * sizing frame, measures the client area and then calls FixSize, so a test starts with a fixed
 * form and an earlier size to compare with.
 */
#include "ui/kit/fixed_size.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/kit/form.h"

namespace {

SIZE Size(const RECT& rect) { return SIZE{rect.right - rect.left, rect.bottom - rect.top}; }

RECT Outer(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT Client(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

// A captioned window with a sizing frame, as the Parameters dialog is built.
class FixedSizeTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::FormArgs args;
    args.text = "fixed";
    args.style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    args.exStyle = WS_EX_DLGMODALFRAME;
    args.left = 40;
    args.top = 50;
    args.width = 240;
    args.height = 300;
    ASSERT_TRUE(form.Create(args));
    client = Size(Client(form.Handle()));
    kit::FixSize(form);
  }

  kit::Form form;
  SIZE client{};
};

// Wine hands the size limits on to a window manager only for a window
// without a sizing frame.
TEST_F(FixedSizeTest, TheSizingFrameGoesAndTheClientAreaStays) {
  EXPECT_EQ(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
  const SIZE now = Size(Client(form.Handle()));
  EXPECT_EQ(now.cx, client.cx);
  EXPECT_EQ(now.cy, client.cy);
  const RECT outer = Outer(form.Handle());
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
}

TEST_F(FixedSizeTest, MaximiseSizeAndEveryResizeFromOutsideAreRefusedAndAMoveIsNot) {
  HWND window = form.Handle();
  form.Show(SW_SHOWNOACTIVATE);
  const SIZE outer = Size(Outer(window));
  // The style is checked as well as the size, since a window could be marked as maximised without
  // having grown.
  const auto keptSize = [&] {
    const SIZE now = Size(Outer(window));
    return now.cx == outer.cx && now.cy == outer.cy &&
           (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE) == 0;
  };
  SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(keptSize()) << "SC_MAXIMIZE";
  SetWindowPos(window, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(keptSize()) << "a new size";
  // One call asks for both a size and a place: the 10 by 10 must be dropped while the move from
  // 40, 50 to 70, 80 goes through.
  SetWindowPos(window, nullptr, 70, 80, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(keptSize()) << "a new size with a move";
  EXPECT_EQ(Outer(window).left, 70) << "the move is kept";
  EXPECT_EQ(Outer(window).top, 80);
}

}  // namespace
