#pragma once
#include <windows.h>

// What the floor program draws per tick: a filled strip, and a bar whose
// filled share and number move with the tick count, in two opaque text boxes.
void PaintFloor(HDC dc, int width, int height, HFONT font, int ticks);
