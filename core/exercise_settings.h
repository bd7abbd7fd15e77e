#pragma once

#include <cstdint>

#include "core/color_ref.h"

struct ExerciseSettingsRecord {
  std::int32_t P1 = 9, P2 = 9, P3 = 2, P4 = 0;
  ColorRef Color1 = 0x00FF8C1A, Color2 = 0x00F03C88, Color3 = 0x00006C00, Color4 = 0x00AA9902,
           Colorb = 0x00FFFFFF;
  std::int32_t NumOfCycles = 18;
  bool ShowSummary = false, PlaySound = true, ShowCmnProgress = true;
};

// A field of the record, as the key table and the dialog's bindings name it.
template <typename Value>
using SettingsMember = Value ExerciseSettingsRecord::*;

// The one instance; constant-initialised, so the defaults hold before any code runs.
extern ExerciseSettingsRecord ExerciseSettings;

// A cycle count this large is never reached, so it stands for "no limit".
constexpr std::int32_t kNoCycleLimit = 2147483647;

std::int32_t NormalisePhaseLength(std::int32_t value);  // < 0 -> 0
std::int32_t NormaliseCycleCount(std::int32_t value);   // <= 0 -> kNoCycleLimit

// Four lengths of up to 2^31-1 each overflow 32 bits, so the sum is 64-bit.
std::int64_t CycleLength(const ExerciseSettingsRecord& settings);
