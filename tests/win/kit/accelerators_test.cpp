/*
 * Checks that key presses become WM_COMMAND messages of one target window and of no other. The
 * fixture makes a target, a child of it and an unrelated window, and all three record what they
 * receive, so a test can see who got a command and who did not. One test hands hand-built messages
 * to the translate function under a key state it sets itself. Another types real input and pumps
 * it through a loop that asks the translate function before it dispatches anything.
 */
#include "ui/kit/accelerators.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_window.h"

namespace {

constexpr WORD kResetId = 100, kParametersId = 101, kPauseId = 102;

kit::AcceleratorTable MakeTable() {
  return kit::AcceleratorTable({{kit::kControlAccelerator, 'R', kResetId},
                                {kit::kControlAccelerator, VK_RETURN, kParametersId},
                                {kit::kControlAccelerator, 'P', kPauseId}});
}

// A WM_KEYDOWN does not say whether Ctrl is held; that is kept in the calling thread's key state,
// which this changes. The high bit, 0x80, means down. The table is read first so that the other
// keys keep their state when it is written back.
void SetControlDown(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

class AcceleratorsTest : public testing::Test {
 protected:
  // The key state belongs to the thread and outlives the fixture, so a Ctrl left down would leak
  // into the next test.
  void TearDown() override { SetControlDown(false); }

  kit::AcceleratorTable table = MakeTable();
  TestWindow target{WS_POPUP};
  // Must stay declared after target, whose handle it needs as its parent. Destruction runs the
  // other way round, so the child goes first.
  TestWindow child{WS_CHILD | WS_VISIBLE, target.Handle()};
  TestWindow other{WS_POPUP};
};

TEST_F(AcceleratorsTest, TableOwnerKeepsTheEntriesAndMoves) {
  ASSERT_NE(nullptr, table.Get());
  // With no buffer to fill, this call just returns the number of entries.
  EXPECT_EQ(3, CopyAcceleratorTableA(table.Get(), nullptr, 0));
  kit::AcceleratorTable moved = std::move(table);
  // The moved-from table reads as null, so one object at a time holds the handle.
  EXPECT_EQ(nullptr, table.Get());
  EXPECT_EQ(3, CopyAcceleratorTableA(moved.Get(), nullptr, 0));
  EXPECT_EQ(nullptr, kit::AcceleratorTable(std::vector<ACCEL>{}).Get());
}

TEST_F(AcceleratorsTest, KeyMessagesInTheTargetBecomeItsCommands) {
  struct Case {
    const char* name;
    WPARAM key;
    bool control;
    HWND addressedTo;
    WORD command;  // 0: no command
  };
  const Case cases[] = {
      {"Ctrl+R", 'R', true, target.Handle(), kResetId},
      {"Ctrl+Enter", VK_RETURN, true, target.Handle(), kParametersId},
      {"Ctrl+P", 'P', true, target.Handle(), kPauseId},
      {"Ctrl+P in a child", 'P', true, child.Handle(), kPauseId},
      {"Ctrl+P elsewhere", 'P', true, other.Handle(), 0},
      {"P alone", 'P', false, target.Handle(), 0},
      {"Ctrl+X", 'X', true, target.Handle(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The windows are shared by the cases, so what the last case recorded must go first.
    target.received.clear();
    child.received.clear();
    other.received.clear();
    SetControlDown(c.control);
    MSG message{};
    message.hwnd = c.addressedTo;
    message.message = WM_KEYDOWN;
    message.wParam = c.key;
    message.lParam = 1;
    EXPECT_EQ(c.command != 0, kit::TranslateAcceleratorFor(target.Handle(), table.Get(), message));
    // Nothing is pumped here, so the command must have been sent, not posted, before the call
    // returned.
    const auto commands = target.Only(WM_COMMAND);
    if (c.command) {
      ASSERT_EQ(1u, commands.size());
      EXPECT_EQ(c.command, LOWORD(commands[0].wParam));
      EXPECT_EQ(1, HIWORD(commands[0].wParam));  // from an accelerator
      EXPECT_EQ(0, commands[0].lParam);
    } else {
      EXPECT_TRUE(commands.empty());
    }
    EXPECT_TRUE(child.Only(WM_COMMAND).empty());
    EXPECT_TRUE(other.Only(WM_COMMAND).empty());
  }
  MSG message{};
  message.hwnd = target.Handle();
  message.message = WM_KEYDOWN;
  message.wParam = 'P';
  SetControlDown(true);
  // A missing table or a missing target means no translation, even for a key press that matches an
  // entry.
  EXPECT_FALSE(kit::TranslateAcceleratorFor(target.Handle(), nullptr, message));
  EXPECT_FALSE(kit::TranslateAcceleratorFor(nullptr, table.Get(), message));
}

// Real typing: the keys go where the keyboard focus is, and only there do they
// become commands of the target.
TEST_F(AcceleratorsTest, TypedCtrlPActsOnlyWhileTheFocusIsInTheTarget) {
  ShowWindow(target.Handle(), SW_SHOW);
  ShowWindow(other.Handle(), SW_SHOW);
  SetWindowPos(other.Handle(), nullptr, 300, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  auto typeCtrlP = [] {
    INPUT inputs[4] = {};
    // Ctrl down, P down, P up, Ctrl up: the first two entries are presses and the last two
    // releases.
    const WORD keys[4] = {VK_CONTROL, 'P', 'P', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wVk = keys[i];
      inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, inputs, sizeof inputs[0]);
  };
  // The loop the program runs, with the filter in it.
  auto pumpUntil = [&](const std::function<bool()>& done) {
    // The unsigned difference stays right when the tick count wraps to 0. After 15 seconds the
    // loop gives up and the last call of done decides the result.
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < 15000) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A translated message goes no further, so it yields no WM_CHAR and the window with the
        // focus never sees the key press.
        if (kit::TranslateAcceleratorFor(target.Handle(), table.Get(), message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      Sleep(10);
    }
    return done();
  };
  auto keyUps = [](const TestWindow& window) {
    int count = 0;
    for (const auto& entry : window.received)
      if (entry.message == WM_KEYUP && entry.wParam == 'P') ++count;
    return count;
  };

  SetForegroundWindow(other.Handle());
  SetFocus(other.Handle());
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == other.Handle(); }));
  typeCtrlP();
  // The release is queued after the press, so once it has arrived the press has been through the
  // loop too, and the check for no command below is not made too early.
  ASSERT_TRUE(pumpUntil([&] { return keyUps(other) == 1; }));
  EXPECT_TRUE(target.Only(WM_COMMAND).empty());

  SetForegroundWindow(target.Handle());
  // The focus is put in the child, yet the command is expected at the target.
  SetFocus(child.Handle());
  ASSERT_TRUE(pumpUntil([&] { return GetFocus() == child.Handle(); }));
  typeCtrlP();
  ASSERT_TRUE(pumpUntil([&] { return !target.Only(WM_COMMAND).empty(); }));
  const auto commands = target.Only(WM_COMMAND);
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(kPauseId, LOWORD(commands[0].wParam));
  // The translated key is not also dispatched as a key press to the child.
  for (const auto& entry : child.received)
    EXPECT_FALSE(entry.message == WM_KEYDOWN && entry.wParam == 'P');
}

}  // namespace
