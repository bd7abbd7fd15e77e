#pragma once

#include <cstdint>

// A size or counter that can only be negative by a fault elsewhere counts as 0,
// so the arithmetic built on it stays within its bounds.
constexpr std::int32_t NonNegative(std::int32_t value) { return value < 0 ? 0 : value; }
