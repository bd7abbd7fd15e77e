#pragma once

#include <cstdint>
#include <string_view>

// An optional sign, then decimal digits up to the first non-digit; nothing is
// skipped. nullptr or "" -> 0. Overflow wraps around modulo 2^32, without UB.
std::int32_t TextToInt(const char* text);
// The same, up to the end of the text (a NUL is a non-digit like any other).
std::int32_t TextToInt(std::string_view text);
