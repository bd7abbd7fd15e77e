/*
 * These tests drive MainWindowRequests against the real bar window and check what its requests
 * cause: sounds, invalidated bars, the hover answer and the text each tick shows. Sounds go to a
 * recorder passed in where the playing function belongs, so a test can compare the name, module
 * and flags of a call. The tests set up and read the shared records ExerciseSettings,
 * ExerciseState and PhaseView directly, since painting and ticking work from them. Cursor and
 * repaint tests depend on the live desktop and on pumping messages.
 */
#include "ui/main/main_window_requests.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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
// Shared by the whole file because a plain function pointer carries no context; the fixture
// empties it before each test.
std::vector<SoundCall> soundCalls;

// Stands in for PlaySound. A null name is stored as an empty string, because building a
// std::string from null is undefined.
BOOL WINAPI RecordPlaySound(LPCSTR name, HMODULE module, DWORD flags) {
  soundCalls.push_back({name ? name : "", module, flags});
  return TRUE;
}

class RequestsTest : public MainWindowTest {
 protected:
  // The list outlives a test, and the tests below assert its exact size, so calls left from an
  // earlier test would break them.
  void SetUp() override {
    MainWindowTest::SetUp();
    soundCalls.clear();
  }
};

TEST_F(RequestsTest, PhaseSoundPlaysItsResourceAsynchronously) {
  MainWindowRequests requests(Main(), &RecordPlaySound);
  // Phases 0 and 5 lie just outside the range on either side and must add no call, so entry i of
  // the list belongs to phase i + 1.
  for (int phase = 0; phase <= 5; ++phase) requests.PlayPhaseSound(phase);
  ASSERT_EQ(soundCalls.size(), 4u) << "only phases 1 to 4 have a sound";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(soundCalls[i].name, kExpectedPhaseSound[i + 1]);
    // A null module makes PlaySound look for the resource in the file that created the process.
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
    // The default phases last 9, 9 and 2 seconds: second 9 still sounds phase 1, second 10 starts
    // phase 2, and seconds 19 and 20 sound phase 3. The twentieth tick also completes the cycle.
    const int phase = second <= 9 ? 1 : second <= 18 ? 2 : 3;
    EXPECT_EQ(soundCalls[second - 1].name, kExpectedPhaseSound[phase]) << "second " << second;
  }
  EXPECT_EQ(ExerciseState.CyclesDone, 1);
}

// A repaint request invalidates, whole and with erase, each bar whose pixels
// would change, and only those: each case starts from bars painted with the
// state before it.
TEST_F(RequestsTest, RepaintInvalidatesExactlyTheBarsWhosePixelsWouldChange) {
  Main().TickTimer.Stop();  // the state is the cases' own
  Main().window.Show();
  HWND phase = Main().PhaseBar.Handle(), overall = Main().OverallBar.Handle();
  // Only looks: with FALSE no erase is sent, and a zero result means the bar has no update region
  // left.
  const auto painted = [&] {
    return !GetUpdateRect(phase, nullptr, FALSE) && !GetUpdateRect(overall, nullptr, FALSE);
  };
  MainWindowRequests requests(Main(), &RecordPlaySound);
  // As built, and opaque and larger, where Wine leaves the edge rows out of a
  // bar's paint.
  struct Setup {
    BYTE alpha;
    WindowBounds bounds;
  };
  const Setup setups[] = {{kInitialAlpha, GetMainWindowBounds(Main())},
                          {255, WindowBounds{300, 200, 400, 50}}};
  for (const Setup& setup : setups) {
    SCOPED_TRACE(testing::Message() << "alpha " << int{setup.alpha} << ", " << setup.bounds.width
                                    << "x" << setup.bounds.height);
    SetMainWindowAlpha(Main(), setup.alpha);
    SetMainWindowBounds(Main(), setup.bounds);
    ExerciseSettings = ExerciseSettingsRecord{};
    ExerciseState = ExerciseStateRecord{};
    PhaseView.BackColor = ExerciseSettings.Colorb;
    PhaseView.PhaseColor = ExerciseSettings.Color1;
    PhaseView.PhaseLength = 9;
    PhaseView.PhaseSecond = 3;
    std::strcpy(PhaseView.DisplayText, "3");
    // Brings both bars in line with the state just set and waits for the paint, so that the first
    // case, which changes nothing, has a true starting point.
    requests.Repaint();
    ASSERT_TRUE(PumpUntil(painted));

    // The cases build on each other, so their order matters. For example, the phase length drops
    // to 2 while the second is 4, which already fills the bar; going on to second 5 then changes
    // no pixel. Likewise "the same text again" relies on the case before it having written "4".
    struct Case {
      const char* what;
      std::function<void()> change;
      bool phaseBar, overallBar;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, false},
        {"the filled width alone", [] { PhaseView.PhaseSecond = 4; }, true, false},
        {"the text alone", [] { std::strcpy(PhaseView.DisplayText, "4"); }, true, false},
        {"the same text again", [] { std::strcpy(PhaseView.DisplayText, "4"); }, false, false},
        {"a longer text", [] { std::strcpy(PhaseView.DisplayText, "0:04=0"); }, true, false},
        {"the phase colour", [] { PhaseView.PhaseColor = ExerciseSettings.Color2; }, true, false},
        {"the phase length", [] { PhaseView.PhaseLength = 2; }, true, false},
        {"a second past a full phase", [] { PhaseView.PhaseSecond = 5; }, false, false},
        {"the background", [] { PhaseView.BackColor = 0x00123456; }, true, false},
        {"a second the strip cannot show", [] { ExerciseState.CycleSecond = 1; }, false, false},
        // Of 18 cycles of 20 s: half the strip, then all of it.
        {"a second the strip shows", [] { ExerciseState.CycleSecond = 180; }, false, true},
        {"completed cycles", [] { ExerciseState.CyclesDone = 17; }, false, true},
        {"the strip's filling colour", [] { ExerciseSettings.Color4 = 0x00654321; }, false, true},
        {"the strip's background", [] { ExerciseSettings.Colorb = 0x00010203; }, false, true},
        {"more cycles", [] { ExerciseSettings.NumOfCycles = 100; }, false, true},
        {"longer phases", [] { ExerciseSettings.P4 = 60; }, false, true},
        {"the first paused second", [&] { Tick(true, requests); }, true, false},
        {"the next paused second", [&] { Tick(true, requests); }, false, false},
        // A paint of a part, made while the text was another, leaves that
        // text in the corner although the text is back to the one asked for.
        {"another text painted in a corner",
         [&] {
           std::strcpy(PhaseView.DisplayText, "5");
           const RECT corner{0, 0, 2, 2};
           InvalidateRect(phase, &corner, TRUE);
           // UpdateWindow paints at once, while the text is still "5". If the old text were put
           // back first, the corner would receive the right pixels and nothing would need
           // repainting.
           UpdateWindow(phase);
           std::strcpy(PhaseView.DisplayText, "Paused");
         },
         true, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.change();
      requests.Repaint();
      RECT update{}, client{};
      EXPECT_EQ(c.phaseBar, GetUpdateRect(phase, &update, FALSE) != FALSE);
      GetClientRect(phase, &client);
      // The rectangle is compared only where a repaint is expected; without an update region
      // GetUpdateRect yields an empty one.
      if (c.phaseBar) {
        EXPECT_TRUE(EqualRect(&update, &client)) << "the whole phase bar";
      }
      EXPECT_EQ(c.overallBar, GetUpdateRect(overall, &update, FALSE) != FALSE);
      GetClientRect(overall, &client);
      if (c.overallBar) {
        EXPECT_TRUE(EqualRect(&update, &client)) << "the whole overall bar";
      }
      // Lets the invalidated bars paint before the next change. Otherwise a leftover update region
      // would count as an answer to the next request.
      ASSERT_TRUE(PumpUntil(painted));
    }
  }
}

// The last pixel inside is left + width - 1; left + width is already outside, and the same holds
// for top and height. Each outside point is off in one direction only, so a failure names the edge
// that is wrong.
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
    // The position is read back because the system keeps the cursor on the screen and may refuse
    // to move it; a point that was not reached proves nothing about the hover answer.
    if (cursor.x != c.x || cursor.y != c.y) GTEST_SKIP() << "the cursor cannot be moved here";
    EXPECT_EQ(requests.IsCursorOverMainWindow(), c.over) << c.x << "," << c.y;
  }
}

// The tick takes the cursor from its timer message: each second's text is the
// summary exactly while the cursor is in the window's rectangle.
TEST_F(RequestsTest, EachTickShowsTheSummaryWhileTheCursorIsInTheWindowsRectangle) {
  const WindowBounds bounds = GetMainWindowBounds(Main());
  struct Case {
    int x, y;
    bool over;
  } const cases[] = {
      {bounds.left, bounds.top, true},
      {bounds.left + bounds.width, bounds.top + 2, false},
      {bounds.left + bounds.width - 1, bounds.top + bounds.height - 1, true},
      {bounds.left + 2, bounds.top + bounds.height, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SetCursorPos(c.x, c.y);
    POINT cursor{};
    GetCursorPos(&cursor);
    if (cursor.x != c.x || cursor.y != c.y) GTEST_SKIP() << "the cursor cannot be moved here";
    // Taken after the cursor has moved, so the tick waited for comes later than the move. Waiting
    // for a different value, not a larger one, also lets the second start over with a new cycle.
    const std::int32_t before = ExerciseState.CycleSecond;
    ASSERT_TRUE(PumpUntil([&] { return ExerciseState.CycleSecond != before; }));
    const std::string text = PhaseView.DisplayText;
    // The equals sign tells the summary from the plain phase second, which has none.
    EXPECT_EQ(c.over, text.find('=') != std::string::npos) << text;
  }
  // The cursor belongs to the desktop and not to the test, so its last position would carry over
  // into whatever runs next.
  SetCursorPos(0, 0);
}

}  // namespace
