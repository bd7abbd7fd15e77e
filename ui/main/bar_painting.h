#pragma once
#include <windows.h>

// Each paints every pixel of its bar straight onto `dc`, from the clock's
// and the settings' current state.
void PaintPhaseBar(HDC dc, int width, int height, HFONT font);
void PaintOverallBar(HDC dc, int width, int height);
