#include "core/display_text.h"

#include <cstdint>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "core/fixed_text.h"

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

void FormatSummary() {
  // Both counters may be near 2^31-1, so their sum is taken in 64 bits. C++'s
  // division cuts toward 0, so every part of a negative sum keeps its sign.
  const std::int64_t total =
      std::int64_t{ExerciseState.CompletedSeconds} + ExerciseState.CycleSecond;
  const std::int64_t hours = total / kSecondsPerHour;
  const std::int64_t minutes = total % kSecondsPerHour / kSecondsPerMinute;
  const std::int64_t seconds = total % kSecondsPerMinute;
  FixedText text(PhaseView.DisplayText, sizeof PhaseView.DisplayText);
  if (hours != 0) text.AddNumber(hours).Add(":");
  text.AddNumber(minutes, hours != 0 ? 2 : 1).Add(":").AddNumber(seconds, 2);
  text.Add("=").AddNumber(ExerciseState.CyclesDone);
}

void FormatNumber(std::int32_t value) {
  FixedText(PhaseView.DisplayText, sizeof PhaseView.DisplayText).AddNumber(value);
}

}  // namespace

void RefreshDisplayText(bool cursorOverMainWindow, ClockRequests& requests) {
  if (cursorOverMainWindow) {
    FormatSummary();
  } else if (ExerciseSettings.ShowSummary) {
    FormatNumber(ExerciseState.CycleSecond);
  } else {
    FormatNumber(PhaseView.PhaseSecond);
  }
  requests.Repaint();
}
