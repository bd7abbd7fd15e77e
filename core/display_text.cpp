#include "core/display_text.h"

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "core/fixed_text.h"
#include "core/wide_division.h"

namespace {

constexpr std::uint32_t kSecondsPerHour = 3600;
constexpr std::uint32_t kSecondsPerMinute = 60;

void FormatSummary() {
  // Both counters may be near 2^31-1, so their sum is taken in 64 bits. The
  // parts are those of C++'s division, which cuts toward 0: of the magnitude,
  // each with the sum's sign.
  const std::int64_t total =
      std::int64_t{ExerciseState.CompletedSeconds} + ExerciseState.CycleSecond;
  const std::int64_t sign = total < 0 ? -1 : 1;
  const WideDivision byHour = DivideWide(static_cast<std::uint64_t>(total * sign), kSecondsPerHour);
  const std::int64_t hours = sign * static_cast<std::int64_t>(byHour.quotient);
  const std::int64_t minutes = sign * (byHour.remainder / kSecondsPerMinute);
  const std::int64_t seconds = sign * (byHour.remainder % kSecondsPerMinute);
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

bool IsPointInBounds(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height) {
  // A window near the edge of the coordinate range must not wrap its right edge.
  return left <= x && x < std::int64_t{left} + width && top <= y && y < std::int64_t{top} + height;
}
