/*
 * Drives the clock one Tick at a time and compares the requests it makes, in order, and the global
 * records it leaves with worked-out values. Step clears the log, ticks once and returns the log,
 * so each comparison covers a single second. The scenarios build on the default cycle of 20
 * seconds and change settings, pause or reset in the middle of it. The records are global, so they
 * are reset before each test, and again inside tests that run several cases.
 */
#include "core/exercise_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exercise_settings.h"
#include "recording_requests.h"

namespace {

using Calls = std::vector<std::string>;

constexpr std::int32_t kMax = 2147483647;
// An untouched copy of the defaults, so that expected colours do not depend on the live settings.
const ExerciseSettingsRecord kDefaults{};

// Takes phases counted from 1 and reads the live settings.
ColorRef PhaseColorOf(int phase) {
  const ColorRef colors[] = {ExerciseSettings.Color1, ExerciseSettings.Color2,
                             ExerciseSettings.Color3, ExerciseSettings.Color4};
  return colors[phase - 1];
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecords(); }

  // One Tick; returns the requests it made, in order.
  Calls Step(bool paused = false) {
    requests.calls.clear();
    Tick(paused, requests);
    return requests.calls;
  }
  // Each step clears the log, so only the requests of the last one remain afterwards.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) Step();
  }
  void SetPhases(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4) {
    ExerciseSettings.P1 = p1;
    ExerciseSettings.P2 = p2;
    ExerciseSettings.P3 = p3;
    ExerciseSettings.P4 = p4;
  }

  RecordingRequests requests;
};

struct CycleSecondCase {
  int s, sound, phase, length, phaseSecond;
  const char* textPhase;    // ShowSummary off
  const char* textSummary;  // ShowSummary on
};

// The default cycle 9, 9, 2, 0; second 20 completes it.
const CycleSecondCase kDefaultCycle[] = {
    {1, 1, 1, 9, 1, "1", "1"},   {2, 1, 1, 9, 2, "2", "2"},   {3, 1, 1, 9, 3, "3", "3"},
    {4, 1, 1, 9, 4, "4", "4"},   {5, 1, 1, 9, 5, "5", "5"},   {6, 1, 1, 9, 6, "6", "6"},
    {7, 1, 1, 9, 7, "7", "7"},   {8, 1, 1, 9, 8, "8", "8"},   {9, 1, 1, 9, 9, "9", "9"},
    {10, 2, 2, 9, 1, "1", "10"}, {11, 2, 2, 9, 2, "2", "11"}, {12, 2, 2, 9, 3, "3", "12"},
    {13, 2, 2, 9, 4, "4", "13"}, {14, 2, 2, 9, 5, "5", "14"}, {15, 2, 2, 9, 6, "6", "15"},
    {16, 2, 2, 9, 7, "7", "16"}, {17, 2, 2, 9, 8, "8", "17"}, {18, 2, 2, 9, 9, "9", "18"},
    {19, 3, 3, 2, 1, "1", "19"}, {20, 3, 3, 2, 2, "2", "0"},
};

TEST_F(ClockTest, DefaultCycleSecondBySecond) {
  for (const bool showSummary : {false, true}) {
    SCOPED_TRACE(showSummary ? "ShowSummary on" : "ShowSummary off");
    ResetRecords();
    ExerciseSettings.ShowSummary = showSummary;
    for (const CycleSecondCase& c : kDefaultCycle) {
      SCOPED_TRACE("s=" + std::to_string(c.s));
      // On second 20 the view still shows phase 3 at its second 2, while the cycle second is
      // already back at 0. That is why the two texts for that row differ, 2 and 0.
      const bool completes = c.s == 20;
      const std::string text = showSummary ? c.textSummary : c.textPhase;
      Calls expected{"sound " + std::to_string(c.sound)};
      // The tooltip changes only when a cycle completes, and its request comes between the sound
      // and the hover question.
      if (completes) expected.push_back("tooltip Nolu - 1 cycles");
      expected.insert(expected.end(), {"hover", "repaint " + text});

      EXPECT_EQ(Step(), expected);
      EXPECT_EQ(PhaseView.PhaseColor, PhaseColorOf(c.phase));
      EXPECT_EQ(PhaseView.PhaseLength, c.length);
      EXPECT_EQ(PhaseView.PhaseSecond, c.phaseSecond);
      EXPECT_EQ(ExerciseState.CycleSecond, completes ? 0 : c.s);
      EXPECT_EQ(ExerciseState.CyclesDone, completes ? 1 : 0);
      EXPECT_EQ(ExerciseState.CompletedSeconds, completes ? 20 : 0);
    }
  }
}

TEST_F(ClockTest, FirstStepUsesTheDefaultColour) {
  Step();
  EXPECT_EQ(PhaseView.PhaseColor, 0x00FF8C1Au);
}

// The ends are 9, 9, 11 and 11, so second 10 goes straight from phase 1 to the first second of
// phase 3.
TEST_F(ClockTest, MiddlePhaseOfZeroIsSkipped) {
  SetPhases(9, 0, 2, 0);
  for (int s = 1; s <= 11; ++s) {
    SCOPED_TRACE("s=" + std::to_string(s));
    const Calls calls = Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sound 2"), 0);
    EXPECT_NE(PhaseView.PhaseColor, kDefaults.Color2);
    if (s == 10) {
      EXPECT_EQ(calls.front(), "sound 3");
      EXPECT_EQ(PhaseView.PhaseColor, kDefaults.Color3);
      EXPECT_EQ(PhaseView.PhaseLength, 2);
      EXPECT_EQ(PhaseView.PhaseSecond, 1);
    }
  }
  EXPECT_EQ(ExerciseState.CyclesDone, 1);
  EXPECT_EQ(ExerciseState.CompletedSeconds, 11);
}

// With a length of 0 the first second already completes the cycle. It lies past the ends of phases
// 1 to 3, so it counts as second 1 of phase 4, and each cycle adds 0 seconds to the total.
TEST_F(ClockTest, AllPhasesZeroCompleteOneCyclePerStep) {
  SetPhases(0, 0, 0, 0);
  ExerciseSettings.NumOfCycles = 3;
  for (int cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    EXPECT_EQ(Step(), (Calls{"sound 4", "tooltip Nolu - " + std::to_string(cycle) + " cycles",
                             "hover", "repaint 1"}));
    EXPECT_EQ(PhaseView.PhaseColor, kDefaults.Color4);
    EXPECT_EQ(PhaseView.PhaseLength, 0);
    EXPECT_EQ(PhaseView.PhaseSecond, 1);
    EXPECT_EQ(ExerciseState.CycleSecond, 0);
    EXPECT_EQ(ExerciseState.CyclesDone, cycle);
    EXPECT_EQ(ExerciseState.CompletedSeconds, 0);
  }
  // The limit is seen only at the step after the third cycle.
  EXPECT_EQ(Step(), Calls{"repaint The End"});
}

class ClockEndTest : public ClockTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClockEndTest, EndsOneStepAfterTheLastCycle) {
  const int cycles = GetParam();
  ExerciseSettings.NumOfCycles = cycles;
  // Stops one second short of the last cycle's end: after 19 steps for one cycle, after 359 for
  // 18.
  Run(cycles * 20 - 1);
  EXPECT_EQ(Step(), (Calls{"sound 3", "tooltip Nolu - " + std::to_string(cycles) + " cycles",
                           "hover", "repaint 2"}));
  EXPECT_EQ(PhaseView.PhaseSecond, PhaseView.PhaseLength);
  // The second round shows that the ended state is stable and further steps count nothing.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Step(), Calls{"repaint The End"});
    EXPECT_EQ(ExerciseState.CycleSecond, 0);
    EXPECT_EQ(ExerciseState.CyclesDone, cycles);
    EXPECT_EQ(ExerciseState.CompletedSeconds, cycles * 20);
    // The view keeps the last counted second, since an ended step replaces only the text.
    EXPECT_EQ(PhaseView.PhaseSecond, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cycles, ClockEndTest, ::testing::Values(1, 18));

TEST_F(ClockTest, PauseFreezesEverythingButTheText) {
  Run(5);
  const ExerciseStateRecord state = ExerciseState;
  const PhaseViewRecord view = PhaseView;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Step(true), Calls{"repaint Paused"});
    EXPECT_EQ(ExerciseState.CycleSecond, state.CycleSecond);
    EXPECT_EQ(ExerciseState.CyclesDone, state.CyclesDone);
    EXPECT_EQ(PhaseView.PhaseColor, view.PhaseColor);
    EXPECT_EQ(PhaseView.PhaseLength, view.PhaseLength);
    EXPECT_EQ(PhaseView.PhaseSecond, view.PhaseSecond);
  }
  // Second 6 follows second 5: the paused steps were not counted.
  EXPECT_EQ(Step(), (Calls{"sound 1", "hover", "repaint 6"}));
  EXPECT_EQ(ExerciseState.CycleSecond, 6);
}

// Pausing hides the ended text but does not restart anything, so it returns once the pause is
// over.
TEST_F(ClockTest, PausedWinsOverEnded) {
  ExerciseSettings.NumOfCycles = 1;
  Run(20);
  EXPECT_EQ(Step(), Calls{"repaint The End"});
  EXPECT_EQ(Step(true), Calls{"repaint Paused"});
  EXPECT_EQ(Step(), Calls{"repaint The End"});
}

TEST_F(ClockTest, ResetWhileEndedStartsANewExerciseAtTheNextStep) {
  ExerciseSettings.NumOfCycles = 1;
  // Twenty steps finish the only cycle and the next one puts up the ended text, which the reset
  // must leave in place.
  Run(21);
  const PhaseViewRecord view = PhaseView;
  requests.calls.clear();
  ResetTime(requests);
  EXPECT_EQ(requests.calls, Calls{"tooltip Nolu - 0 cycles"});
  EXPECT_EQ(ExerciseState.CycleSecond, 0);
  EXPECT_EQ(ExerciseState.CompletedSeconds, 0);
  EXPECT_EQ(ExerciseState.CyclesDone, 0);
  EXPECT_STREQ(PhaseView.DisplayText, "The End");
  EXPECT_EQ(PhaseView.PhaseSecond, view.PhaseSecond);
  EXPECT_EQ(PhaseView.PhaseColor, view.PhaseColor);

  // With the cycle count back at 0 the limit no longer applies, so the clock counts again from
  // second 1.
  EXPECT_EQ(Step(), (Calls{"sound 1", "hover", "repaint 1"}));
  EXPECT_EQ(ExerciseState.CycleSecond, 1);
  EXPECT_EQ(PhaseView.PhaseColor, kDefaults.Color1);
}

// The reset clears the counters but the pause is passed to each Tick, so the next paused step
// still counts nothing, and counting starts at second 1 after it.
TEST_F(ClockTest, ResetWhilePausedKeepsThePause) {
  Run(25);
  Step(true);
  requests.calls.clear();
  ResetTime(requests);
  EXPECT_EQ(requests.calls, Calls{"tooltip Nolu - 0 cycles"});
  EXPECT_STREQ(PhaseView.DisplayText, "Paused");
  EXPECT_EQ(Step(true), Calls{"repaint Paused"});
  EXPECT_EQ(ExerciseState.CycleSecond, 0);
  EXPECT_EQ(ExerciseState.CompletedSeconds, 0);
  EXPECT_EQ(ExerciseState.CyclesDone, 0);
  EXPECT_EQ(Step(), (Calls{"sound 1", "hover", "repaint 1"}));
}

// After 15 seconds the cycle shrinks to 8. Second 16 is past the end of phase 3 at 6, so it is
// second 10 of phase 4 and completes the cycle. The total grows by the new length of 8, not by 16.
TEST_F(ClockTest, CycleShortenedMidCycleCompletesInPhaseFour) {
  requests.cursorOver = true;
  Run(14);
  EXPECT_EQ(Step().back(), "repaint 0:15=0");
  SetPhases(2, 2, 2, 2);
  EXPECT_EQ(Step(), (Calls{"sound 4", "tooltip Nolu - 1 cycles", "hover", "repaint 0:08=1"}));
  EXPECT_EQ(PhaseView.PhaseColor, kDefaults.Color4);
  EXPECT_EQ(PhaseView.PhaseLength, 2);
  EXPECT_EQ(PhaseView.PhaseSecond, 10);
  EXPECT_EQ(ExerciseState.CycleSecond, 0);
  EXPECT_EQ(ExerciseState.CyclesDone, 1);
  EXPECT_EQ(ExerciseState.CompletedSeconds, 8);
}

// Raising the third phase from 2 to 7 moves the end from 20 to 25. Second 24 is then second 6 of
// phase 3, as 24 - 18, and second 25 completes the cycle.
TEST_F(ClockTest, CycleLengthenedMidCycleRunsToTheNewLength) {
  Run(15);
  ExerciseSettings.P3 = 7;
  for (int s = 16; s <= 24; ++s) {
    SCOPED_TRACE("s=" + std::to_string(s));
    const Calls calls = Step();
    EXPECT_EQ(calls.size(), 3u) << "no tooltip before the new length";
    EXPECT_EQ(ExerciseState.CycleSecond, s);
  }
  EXPECT_EQ(PhaseView.PhaseLength, 7);
  EXPECT_EQ(PhaseView.PhaseSecond, 6);
  EXPECT_EQ(Step(), (Calls{"sound 3", "tooltip Nolu - 1 cycles", "hover", "repaint 7"}));
  EXPECT_EQ(ExerciseState.CycleSecond, 0);
  EXPECT_EQ(ExerciseState.CompletedSeconds, 25);
}

TEST_F(ClockTest, CycleCountLoweredThenRaisedContinuesTheFrozenCycle) {
  // One whole cycle and 5 seconds of the second.
  Run(25);
  // One cycle is already done, so this limit ends the exercise at once and freezes the running
  // cycle at second 5.
  ExerciseSettings.NumOfCycles = 1;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Step(), Calls{"repaint The End"});
    EXPECT_EQ(ExerciseState.CycleSecond, 5);
  }
  ExerciseSettings.NumOfCycles = 18;
  EXPECT_EQ(Step(), (Calls{"sound 1", "hover", "repaint 6"}));
  EXPECT_EQ(ExerciseState.CycleSecond, 6);
  EXPECT_EQ(ExerciseState.CyclesDone, 1);
}

TEST_F(ClockTest, NoSoundRequestWhenSoundIsOff) {
  ExerciseSettings.PlaySound = false;
  Run(19);
  // Without a sound request the tooltip comes first; the rest of the step is unchanged.
  EXPECT_EQ(Step(), (Calls{"tooltip Nolu - 1 cycles", "hover", "repaint 2"}));
}

// The time shown is the completed seconds plus the running second: 0 + 19, then 20 + 0, then 20 +
// 1. It does not jump when the cycle rolls over.
TEST_F(ClockTest, SummaryThroughTheEndOfTheFirstCycle) {
  requests.cursorOver = true;
  Run(18);
  EXPECT_EQ(Step().back(), "repaint 0:19=0");
  EXPECT_EQ(Step().back(), "repaint 0:20=1");
  EXPECT_EQ(Step().back(), "repaint 0:21=1");
  // The hover answer is asked afresh at every step, never remembered.
  requests.cursorOver = false;
  EXPECT_EQ(Step().back(), "repaint 2");
}

// The next step completes a cycle of 20 seconds with only 5 left below 2^31-1, so the total is
// capped there. 2147483647 seconds are 596523 hours, 14 minutes and 7 seconds.
TEST_F(ClockTest, SummaryStopsAtTheTopInsteadOfWrapping) {
  requests.cursorOver = true;
  ExerciseState = {19, kMax - 5, 3};
  EXPECT_EQ(Step(),
            (Calls{"sound 3", "tooltip Nolu - 4 cycles", "hover", "repaint 596523:14:07=4"}));
  EXPECT_EQ(ExerciseState.CompletedSeconds, kMax);
}

struct HugeCase {
  const char* name;
  std::int32_t p1, p2, p3, p4;
  std::int32_t cycleSecondBefore;
  int phase;
  std::int32_t phaseSecond;
  std::int32_t cycleSecondAfter;
  bool completes;
};

// Lengths whose sums pass 2^31-1: the phase must follow the true 64-bit ends.
const HugeCase kHugeCases[] = {
    {"four maxima, first second", kMax, kMax, kMax, kMax, 0, 1, 1, 1, false},
    {"four maxima, last countable second", kMax, kMax, kMax, kMax, kMax - 1, 1, kMax, kMax, false},
    {"four maxima, count stays at the top", kMax, kMax, kMax, kMax, kMax, 1, kMax, kMax, false},
    {"length 2^31, first second", kMax, 1, 0, 0, 0, 1, 1, 1, false},
    {"length 2^31, top second", kMax, 1, 0, 0, kMax - 1, 1, kMax, kMax, false},
    {"small first phase", 1, kMax, kMax, kMax, 1, 2, 1, 2, false},
    {"second phase near the top", 1, kMax, kMax, kMax, kMax - 1, 2, kMax - 1, kMax, false},
    {"phase two ends at the top", kMax - 1, 1, kMax, kMax, kMax - 1, 2, 1, kMax, false},
    {"third phase past the top", 1, 1, kMax, kMax, kMax - 1, 3, kMax - 2, kMax, false},
    {"fourth phase past the top", 1, 1, 1, kMax, kMax - 1, 4, kMax - 3, kMax, false},
    {"length exactly 2^31-1", kMax - 2, 1, 1, 0, kMax - 1, 3, 1, 0, true},
};

TEST_F(ClockTest, HugePhasesFollowTheTrueEnds) {
  for (const HugeCase& c : kHugeCases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    SetPhases(c.p1, c.p2, c.p3, c.p4);
    // Sets the count directly, since ticking up to values near 2^31-1 would take too long.
    ExerciseState.CycleSecond = c.cycleSecondBefore;
    const Calls calls = Step();
    const std::int32_t lengths[] = {c.p1, c.p2, c.p3, c.p4};
    EXPECT_EQ(calls.front(), "sound " + std::to_string(c.phase));
    EXPECT_EQ(PhaseView.PhaseColor, PhaseColorOf(c.phase));
    EXPECT_EQ(PhaseView.PhaseLength, lengths[c.phase - 1]);
    EXPECT_EQ(PhaseView.PhaseSecond, c.phaseSecond);
    EXPECT_EQ(ExerciseState.CycleSecond, c.cycleSecondAfter);
    EXPECT_EQ(ExerciseState.CyclesDone, c.completes ? 1 : 0);
    // The single completing case has a length of exactly 2^31-1, so its total reaches the top
    // without being cut.
    EXPECT_EQ(ExerciseState.CompletedSeconds, c.completes ? kMax : 0);
  }
}

}  // namespace
