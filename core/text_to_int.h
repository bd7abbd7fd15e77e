#pragma once

#include <cstdint>

// An optional sign, then decimal digits up to the first non-digit; nothing is
// skipped. nullptr or "" -> 0. Overflow wraps around modulo 2^32, without UB.
std::int32_t TextToInt(const char* text);
