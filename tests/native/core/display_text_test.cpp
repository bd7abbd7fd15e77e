/*
 * Checks the text that RefreshDisplayText builds from the global clock, view and settings records,
 * using a recorder that logs each repaint with its text. With the cursor over the window the text
 * is a time and a cycle count; away from it, a single number chosen by ShowSummary. The records
 * are reset before each test.
 */
#include "core/display_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "recording_requests.h"

namespace {

using Calls = std::vector<std::string>;

constexpr std::int32_t kMax = 2147483647;

class DisplayTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecords(); }

  RecordingRequests requests;
};

struct SummaryCase {
  std::int32_t completedSeconds, cycleSecond, cyclesDone;
  const char* text;
};

const SummaryCase kSummaryCases[] = {
    {0, 0, 0, "0:00=0"},
    {65, 0, 3, "1:05=3"},
    {599, 0, 29, "9:59=29"},
    {3599, 0, 179, "59:59=179"},
    {3600, 0, 180, "1:00:00=180"},
    {3725, 0, 186, "1:02:05=186"},
    {90000, 0, 4500, "25:00:00=4500"},
    {3600, 125, 186, "1:02:05=186"},     // the running cycle counts too
    {kMax, kMax, 5, "1193046:28:14=5"},  // the sum passes 2^31-1
    // Counters are never negative; if they were, each part keeps the sign
    // that C++'s division gives it.
    {-65, 0, 3, "-1:-05=3"},
    {-3600, -125, 1, "-1:-02:-05=1"},
    {-kMax - 1, -kMax - 1, 0, "-1193046:-28:-16=0"},
};

// Both values of ShowSummary must give the same text, because the setting matters only away from
// the cursor.
TEST_F(DisplayTextTest, SummaryUnderTheCursor) {
  for (const SummaryCase& c : kSummaryCases) {
    SCOPED_TRACE(c.text);
    for (const bool showSummary : {false, true}) {
      ExerciseSettings.ShowSummary = showSummary;
      // The record takes the running second first and the completed seconds second, the reverse of
      // the table's order.
      ExerciseState = {c.cycleSecond, c.completedSeconds, c.cyclesDone};
      requests.calls.clear();
      RefreshDisplayText(true, requests);
      EXPECT_EQ(requests.calls, Calls{std::string("repaint ") + c.text});
    }
  }
}

// The calls are not cleared between the two refreshes, so one comparison covers both settings in
// order: the phase second 8, then the cycle second 17.
TEST_F(DisplayTextTest, BareNumberAwayFromTheCursor) {
  ExerciseState.CycleSecond = 17;
  PhaseView.PhaseSecond = 8;
  RefreshDisplayText(false, requests);
  ExerciseSettings.ShowSummary = true;
  RefreshDisplayText(false, requests);
  EXPECT_EQ(requests.calls, (Calls{"repaint 8", "repaint 17"}));
}

}  // namespace
