#pragma once

#include <cstdint>

#include "core/color_ref.h"

// A value with bit 31 set stands for the system colour whose index is in its
// low 7 bits.
constexpr bool IsSystemColor(ColorRef color) { return (color & 0x80000000u) != 0; }
constexpr int SystemColorIndex(ColorRef color) { return static_cast<int>(color & 0x7Fu); }
