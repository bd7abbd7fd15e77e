#pragma once
#include "core/exercise_clock.h"
#include "core/exercise_settings.h"

// The clock, the bar and the store work on process-wide records: each test
// starts from, and leaves behind, the values the program starts with.
inline void ResetRecords() {
  ExerciseSettings = ExerciseSettingsRecord{};
  ExerciseState = ExerciseStateRecord{};
  PhaseView = PhaseViewRecord{};
}
