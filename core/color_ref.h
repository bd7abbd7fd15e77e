#pragma once

#include <cstdint>

// A Windows COLORREF, 0x00BBGGRR, or with bit 31 set a system colour, which
// only the window layer can look up (kit::DrawnColor).
using ColorRef = std::uint32_t;
