#include "ui/kit/menu_owner.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_window.h"
#include "tests/support/in_process/foreign_foreground.h"

namespace {

std::vector<UINT> seen;
bool Record(HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
  seen.push_back(message);
  return false;
}

int Count(UINT message) {
  int count = 0;
  for (UINT each : seen) count += each == message ? 1 : 0;
  return count;
}

TEST(MenuOwnerTest, TakesTheForegroundAndTheFocusAtOnceAndOnceMoreWhenTheMenuIsIdle) {
  TestWindow bar(WS_POPUP | WS_VISIBLE);
  const ForeignForeground tray;
  ASSERT_EQ(GetForegroundWindow(), tray.Handle());
  const kit::MenuOwner owner(bar.Handle(), 40, 30, kit::OwnerFocus::kTake);
  HWND window = owner.Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), bar.Handle());
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 30);
  EXPECT_EQ(GetForegroundWindow(), window);
  EXPECT_EQ(GetFocus(), window);

  // The focus is taken again, as a change to the window, the first time the
  // menu is idle only, and not for another modal loop's idle.
  const_cast<kit::MenuOwner&>(owner).hook = kit::Bind<&Record>();
  seen.clear();
  SendMessageA(window, WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
  EXPECT_EQ(Count(WM_SETFOCUS), 0);
  SendMessageA(window, WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(Count(WM_KILLFOCUS), 1);
  EXPECT_EQ(Count(WM_SETFOCUS), 1);
  EXPECT_EQ(GetFocus(), window);
  EXPECT_EQ(GetForegroundWindow(), window);
  SendMessageA(window, WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(Count(WM_SETFOCUS), 1);
}

// Where the keys already come to this thread, the owner takes neither the
// foreground nor the focus, not even once the menu is idle.
TEST(MenuOwnerTest, LeavesTheFocusWhereTheKeysAlreadyCome) {
  TestWindow bar(WS_POPUP | WS_VISIBLE);
  SetForegroundWindow(bar.Handle());
  SetFocus(bar.Handle());
  ASSERT_EQ(GetFocus(), bar.Handle());
  const kit::MenuOwner owner(bar.Handle(), 40, 30, kit::OwnerFocus::kLeave);
  ASSERT_NE(owner.Handle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(owner.Handle()));
  SendMessageA(owner.Handle(), WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(GetFocus(), bar.Handle());
  EXPECT_EQ(GetForegroundWindow(), bar.Handle());
}

}  // namespace
