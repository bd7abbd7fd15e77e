#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/in_process/foreign_foreground.h"
#include "tests/support/in_process/menu_items.h"
#include "tests/support/synthetic_input.h"
#include "tray_fixture.h"

namespace {

using CommandsTest = ShownMainWindowTest;

INPUT KeyInput(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  return input;
}

TEST_F(CommandsTest, PauseMarkIsReadByTheNextTick) {
  for (int i = 0; i < 3; ++i) TickOnce();
  ASSERT_EQ(3, ExerciseState.CycleSecond);
  ASSERT_STREQ("3", PhaseView.DisplayText);

  TogglePause(Main());
  EXPECT_TRUE(Menu().IsChecked(kPauseItem));
  EXPECT_TRUE(IsPauseChecked(Main()));
  EXPECT_STREQ("3", PhaseView.DisplayText) << "nothing changes before the next tick";
  // A copy of the whole record, so that later ticks can be compared with the moment of the pause.
  const ExerciseStateRecord frozen = ExerciseState;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TickOnce();
    EXPECT_STREQ("Paused", PhaseView.DisplayText);
    EXPECT_EQ(frozen.CycleSecond, ExerciseState.CycleSecond);
    EXPECT_EQ(frozen.CompletedSeconds, ExerciseState.CompletedSeconds);
    EXPECT_EQ(frozen.CyclesDone, ExerciseState.CyclesDone);
  }

  TogglePause(Main());
  EXPECT_FALSE(IsPauseChecked(Main()));
  TickOnce();
  EXPECT_EQ(4, ExerciseState.CycleSecond) << "counting on from the frozen second";
  EXPECT_STREQ("4", PhaseView.DisplayText);
}

TEST_F(CommandsTest, ToggleMainWindowHidesAndShowsTheWindowWithTheVisibleMark) {
  ToggleMainWindow(Main());
  EXPECT_FALSE(IsWindowVisible(Window()));
  EXPECT_FALSE(Menu().IsChecked(kVisibleItem));
  TickOnce();
  EXPECT_EQ(1, ExerciseState.CycleSecond) << "the clock goes on while hidden";

  ToggleMainWindow(Main());
  EXPECT_TRUE(IsWindowVisible(Window()));
  EXPECT_TRUE(Menu().IsChecked(kVisibleItem));
  EXPECT_EQ(Window(), GetActiveWindow()) << "showing activates it";
  EXPECT_TRUE(SameBounds(home, GetMainWindowBounds(Main())));
}

// Shown from the tray while another program is in front, the bar comes to
// the front with the keyboard focus.
TEST_F(CommandsTest, ShowingTheBarTakesTheForegroundFromAnotherThread) {
  ToggleMainWindow(Main());
  const ForeignForeground tray;
  ASSERT_EQ(GetForegroundWindow(), tray.Handle());
  ToggleMainWindow(Main());
  EXPECT_EQ(GetForegroundWindow(), Window());
  EXPECT_EQ(GetFocus(), Window());
}

TEST_F(CommandsTest, TooltipCountsTheCyclesAndIsCutTo63Characters) {
  // Cycles of one second each, so every tick completes one.
  ExerciseSettings.P1 = 1;
  // Phases of 1, 0, 0 and 0 seconds make a cycle of one second. Two ticks therefore leave a count
  // that the reset has to bring back to 0, and the tooltip must show this without another tick.
  ExerciseSettings.P2 = ExerciseSettings.P3 = ExerciseSettings.P4 = 0;
  TickOnce();
  TickOnce();
  ResetTime(Main());
  EXPECT_STREQ("Nolu - 0 cycles", Tray().Tooltip());
  EXPECT_EQ(0, ExerciseState.CyclesDone);
  TickOnce();
  EXPECT_STREQ("Nolu - 1 cycles", Tray().Tooltip());
  // Seventeen ticks after the first one make 18 cycles. The tick after them reaches the end and
  // leaves the count alone.
  for (int i = 1; i < 18; ++i) TickOnce();
  EXPECT_STREQ("Nolu - 18 cycles", Tray().Tooltip());
  TickOnce();
  EXPECT_STREQ("The End", PhaseView.DisplayText);
  EXPECT_STREQ("Nolu - 18 cycles", Tray().Tooltip()) << "the end completes no cycle";

  const std::string seventy(70, 'x');
  // The text is 70 characters long: 60 times x and ten digits. Cut to 63 it keeps the 60 and the
  // first three digits, 012.
  SetTrayIconTooltip(Main(), (seventy.substr(0, 60) + "0123456789").c_str());
  EXPECT_EQ(seventy.substr(0, 60) + "012", Tray().Tooltip());
  EXPECT_TRUE(Tray().IsShown());
}

// A WM_COMMAND naming an item, from a menu (0) or an accelerator (1), runs
// the item's command; ids that are no item's fall through untouched.
TEST_F(CommandsTest, CommandMessagesRunTheItemsCommands) {
  for (WORD source : {0, 1}) {
    SCOPED_TRACE(source);
    const auto send = [&](int item) {
      // The low word of wParam carries the command id and the high word the source. SendMessageA
      // returns after the window has handled the message, so the result can be checked on the next
      // line.
      SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(kit::PopupMenu::CommandId(item), source), 0);
    };
    TickOnce();
    send(kResetTimeItem);
    EXPECT_EQ(0, ExerciseState.CycleSecond);
    EXPECT_STREQ("Nolu - 0 cycles", Tray().Tooltip());

    send(kPauseItem);
    EXPECT_TRUE(IsPauseChecked(Main()));
    send(kPauseItem);
    EXPECT_FALSE(IsPauseChecked(Main()));

    send(kSeparatorItem);
    send(kMenuItemCount);
    EXPECT_TRUE(IsWindowVisible(Window()));

    send(kExitItem);
    MSG close{};
    // PM_REMOVE takes the close request out of the queue, so the window survives for the second
    // round.
    EXPECT_TRUE(PeekMessageA(&close, Window(), WM_CLOSE, WM_CLOSE, PM_REMOVE))
        << "a close request is posted, not run at once";
    EXPECT_TRUE(IsWindow(Window()));
  }
}

TEST_F(CommandsTest, CtrlKeysInTheMainWindowRunTheirCommandsWithoutTheMenu) {
  for (int i = 0; i < 3; ++i) TickOnce();
  SendKey('P', true);
  EXPECT_TRUE(PumpUntil([] { return IsPauseChecked(Main()); }));
  // The clock is paused at this point, so a second of 0 comes from the reset and not from a tick.
  SendKey('R', true);
  EXPECT_TRUE(PumpUntil([] { return ExerciseState.CycleSecond == 0; }));
  SendKey('P', true);
  EXPECT_TRUE(PumpUntil([] { return !IsPauseChecked(Main()); }));

  EXPECT_EQ(0, Count(WM_CHAR)) << "the accelerators took their keys";

  // P alone is only a key; the window sees it and nothing runs.
  SendKey('P', false);
  EXPECT_TRUE(PumpUntil([] { return Count(WM_CHAR) > 0; }));
  EXPECT_FALSE(IsPauseChecked(Main()));
  EXPECT_EQ(0, Count(WM_INITMENUPOPUP)) << "accelerators never open the menu";
}

// The keyboard's way to the menu: Shift+F10 and the context-menu key open it
// below the bar, once; the focus is the bar's again after it, and the
// accelerators go on working.
TEST_F(CommandsTest, ShiftF10AndTheMenuKeyOpenTheMenuBelowTheBar) {
  struct Case {
    const char* name;
    std::vector<WORD> keys;  // pressed in this order, released in the reverse one
  };
  const Case cases[] = {{"Shift+F10", {VK_SHIFT, VK_F10}}, {"Menu", {VK_APPS}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    RECT menu{};
    bool opened = false;
    HWND focusWhileOpen = nullptr;
    onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
      if (message != WM_ENTERIDLE || wParam != MSGF_MENU || opened) return;
      opened = true;
      menu = OpenMenuRect();
      focusWhileOpen = GetFocus();
      EndMenu();
    };
    std::vector<INPUT> inputs;
    for (WORD key : c.keys) inputs.push_back(KeyInput(key, 0));
    for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key)
      inputs.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof inputs[0]);
    ASSERT_TRUE(PumpUntil([&] { return opened; })) << "the menu opens";
    onMessage = nullptr;
    const WindowBounds bounds = GetMainWindowBounds(Main());
    EXPECT_EQ(menu.left, bounds.left);
    EXPECT_EQ(menu.top, bounds.top + bounds.height);
    PumpUntil([] { return true; });
    EXPECT_EQ(Count(WM_INITMENUPOPUP), 1) << "one menu";
    // The keys came to the bar: moving the focus to the menu's owner would
    // take the X focus from the bar, which not every window manager gives back.
    EXPECT_EQ(focusWhileOpen, Window()) << "the focus stays with the bar while the menu is open";
    EXPECT_EQ(GetFocus(), Window());
    EXPECT_EQ(Main().window.BackgroundColor(), kFocusedRingColor);
    const bool paused = IsPauseChecked(Main());
    SendKey('P', true);
    EXPECT_TRUE(PumpUntil([&] { return IsPauseChecked(Main()) != paused; }));
  }
}

}  // namespace
