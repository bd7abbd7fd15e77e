#pragma once
#include <windows.h>

namespace kit {

// The colour a COLORREF is drawn in: with bit 31 set it names the system
// colour whose index is in its low 7 bits, so it follows the user's scheme.
inline COLORREF DrawnColor(COLORREF color) {
  constexpr COLORREF kSystemColorFlag = 0x80000000;
  constexpr COLORREF kSystemColorIndexMask = 0x7F;
  if (!(color & kSystemColorFlag)) return color;
  return GetSysColor(static_cast<int>(color & kSystemColorIndexMask));
}

}  // namespace kit
