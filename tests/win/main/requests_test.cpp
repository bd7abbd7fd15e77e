#include "ui/main/main_window_requests.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "tests/support/portable/phase_sounds.h"

namespace {

struct SoundCall {
  std::string name;
  HMODULE module;
  DWORD flags;
};
std::vector<SoundCall> soundCalls;

BOOL WINAPI RecordPlaySound(LPCSTR name, HMODULE module, DWORD flags) {
  soundCalls.push_back({name ? name : "", module, flags});
  return TRUE;
}

class RequestsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    soundCalls.clear();
  }
};

TEST_F(RequestsTest, PhaseSoundPlaysItsResourceAsynchronously) {
  MainWindowRequests requests(Main(), &RecordPlaySound);
  for (int phase = 0; phase <= 5; ++phase) requests.PlayPhaseSound(phase);
  ASSERT_EQ(soundCalls.size(), 4u) << "only phases 1 to 4 have a sound";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(soundCalls[i].name, kExpectedPhaseSound[i + 1]);
    EXPECT_EQ(soundCalls[i].module, nullptr) << "the program's own executable";
    // A resource of the exe, played without waiting for its end and given up
    // when the device is busy; nothing else, so never a loop and never a wait.
    EXPECT_EQ(soundCalls[i].flags, 0x00042005u) << "SND_RESOURCE | SND_ASYNC | SND_NOWAIT";
  }
}

TEST_F(RequestsTest, ADefaultCycleSoundsItsPhasesInTurn) {
  MainWindowRequests requests(Main(), &RecordPlaySound);
  for (int second = 1; second <= 20; ++second) Tick(false, requests);
  ASSERT_EQ(soundCalls.size(), 20u);
  for (int second = 1; second <= 20; ++second) {
    const int phase = second <= 9 ? 1 : second <= 18 ? 2 : 3;
    EXPECT_EQ(soundCalls[second - 1].name, kExpectedPhaseSound[phase]) << "second " << second;
  }
  EXPECT_EQ(ExerciseState.CyclesDone, 1);
}

TEST_F(RequestsTest, RepaintInvalidatesBothBars) {
  Main().window.Show();
  HWND phase = Main().PhaseBar.Handle(), overall = Main().OverallBar.Handle();
  ASSERT_TRUE(PumpUntil([&] {
    return !GetUpdateRect(phase, nullptr, FALSE) && !GetUpdateRect(overall, nullptr, FALSE);
  }));
  ValidateRect(phase, nullptr);
  ValidateRect(overall, nullptr);
  MainWindowRequests requests(Main(), &RecordPlaySound);
  requests.Repaint();
  RECT update{};
  RECT client{};
  ASSERT_TRUE(GetUpdateRect(phase, &update, FALSE));
  GetClientRect(phase, &client);
  EXPECT_TRUE(EqualRect(&update, &client)) << "the whole bar";
  EXPECT_TRUE(GetUpdateRect(overall, &update, FALSE));
}

TEST_F(RequestsTest, HoverIsTheWholeWindowRectangleWithRightAndBottomOutside) {
  MainWindowRequests requests(Main(), &RecordPlaySound);
  const WindowBounds bounds = GetMainWindowBounds(Main());
  struct Case {
    int x, y;
    bool over;
  } const cases[] = {
      {bounds.left, bounds.top, true},
      {bounds.left + bounds.width - 1, bounds.top + bounds.height - 1, true},
      {bounds.left + bounds.width, bounds.top + 2, false},
      {bounds.left + 2, bounds.top + bounds.height, false},
      {bounds.left - 1, bounds.top + 2, false},
  };
  for (const Case& c : cases) {
    SetCursorPos(c.x, c.y);
    POINT cursor{};
    GetCursorPos(&cursor);
    if (cursor.x != c.x || cursor.y != c.y) GTEST_SKIP() << "the cursor cannot be moved here";
    EXPECT_EQ(requests.IsCursorOverMainWindow(), c.over) << c.x << "," << c.y;
  }
}

}  // namespace
