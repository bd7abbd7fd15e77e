#pragma once

#include <cstdint>

// A Windows COLORREF, 0x00BBGGRR. With bit 31 set, the low 7 bits name a
// system colour instead.
using ColorRef = std::uint32_t;
