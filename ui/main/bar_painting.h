#pragma once
#include <windows.h>

#include "core/exercise_clock.h"

// Everything a bar's pixels are made of, taken from the clock's and the
// settings' current state: two equal looks paint the same pixels, so a bar
// whose look is unchanged need not be repainted.
struct PhaseBarLook {
  int width = 0, height = 0;
  HFONT font = nullptr;
  COLORREF back = 0, phase = 0;  // system colours resolved
  int filled = 0;
  int textLength = 0;
  char text[kDisplayTextCapacity] = {};
};
struct OverallBarLook {
  int width = 0, height = 0;
  COLORREF back = 0, fill = 0;
  int filled = 0;
};
bool operator==(const PhaseBarLook& a, const PhaseBarLook& b);
bool operator==(const OverallBarLook& a, const OverallBarLook& b);
inline bool operator!=(const PhaseBarLook& a, const PhaseBarLook& b) { return !(a == b); }
inline bool operator!=(const OverallBarLook& a, const OverallBarLook& b) { return !(a == b); }

PhaseBarLook CurrentPhaseBarLook(int width, int height, HFONT font);
OverallBarLook CurrentOverallBarLook(int width, int height);

// Each paints every pixel of its bar straight onto `dc`, from the clock's
// and the settings' current state, and answers the look it painted.
PhaseBarLook PaintPhaseBar(HDC dc, int width, int height, HFONT font);
OverallBarLook PaintOverallBar(HDC dc, int width, int height);
