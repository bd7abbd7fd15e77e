#pragma once

#include <cstdint>
#include <limits>

// Counters are stored in 32 bits; sums are formed in 64 and clamped on the
// way back, so a long run or huge settings pin a counter instead of wrapping it.
constexpr std::int32_t SaturateToInt32(std::int64_t value) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}
