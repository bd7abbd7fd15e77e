#include "core/display_text.h"

#include <cstdio>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

void FormatSummary() {
  // Both counters may be near 2^31-1, so their sum is taken in 64 bits; every
  // part printed below then fits an int again.
  const std::int64_t total =
      std::int64_t{ExerciseState.CompletedSeconds} + ExerciseState.CycleSecond;
  const int hours = static_cast<int>(total / kSecondsPerHour);
  const int minutes = static_cast<int>(total % kSecondsPerHour / kSecondsPerMinute);
  const int seconds = static_cast<int>(total % kSecondsPerMinute);
  const int cycles = static_cast<int>(ExerciseState.CyclesDone);
  char* text = PhaseView.DisplayText;
  if (hours == 0) {
    std::snprintf(text, sizeof PhaseView.DisplayText, "%d:%.2d=%d", minutes, seconds, cycles);
  } else {
    std::snprintf(text, sizeof PhaseView.DisplayText, "%d:%.2d:%.2d=%d", hours, minutes, seconds,
                  cycles);
  }
}

void FormatNumber(std::int32_t value) {
  std::snprintf(PhaseView.DisplayText, sizeof PhaseView.DisplayText, "%d", static_cast<int>(value));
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
