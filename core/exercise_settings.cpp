/*
 * Holds the shared settings record, with helpers that normalise its values and add up a cycle's
 * length.
 */
#include "core/exercise_settings.h"

#include "core/non_negative.h"

ExerciseSettingsRecord ExerciseSettings;

std::int32_t NormalisePhaseLength(std::int32_t value) { return NonNegative(value); }

std::int32_t NormaliseCycleCount(std::int32_t value) { return value <= 0 ? kNoCycleLimit : value; }

std::int64_t CycleLength(const ExerciseSettingsRecord& settings) {
  // Widening P1 first makes every addition 64-bit.
  return std::int64_t{settings.P1} + settings.P2 + settings.P3 + settings.P4;
}
