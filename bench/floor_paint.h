#pragma once
#include <windows.h>

// The floor shows Nolu's default exercise: phases of 9, 9 and 2 seconds, 20 s a
// cycle, 18 cycles to fill the overall bar.
constexpr int kFloorCycleSeconds = 20;

// The second of the cycle after `ticks` ticks: 0 before the first, then 1 to 20.
int FloorCycleSecond(int ticks);

// What the floor program draws per tick inside `inner`: the overall strip at
// the left, filled from the bottom, and the phase bar in the phase's colour,
// its filled share and its second in two opaque text boxes.
void PaintFloor(HDC dc, const RECT& inner, HFONT font, int ticks);
