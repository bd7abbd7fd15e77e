#include "bench/floor_paint.h"

namespace {

constexpr int kStripWidth = 3;
constexpr int kCycles = 18;
constexpr COLORREF kBackColor = RGB(255, 255, 255);
constexpr COLORREF kStripColor = RGB(2, 153, 170);

struct Phase {
  int start, length;
  COLORREF color;
};
constexpr Phase kPhases[] = {
    {0, 9, RGB(26, 140, 255)}, {9, 9, RGB(136, 60, 240)}, {18, 2, RGB(0, 108, 0)}};

// The strict comparison keeps a phase's last second in that phase: second 9 shows phase 1 full at
// 9 of 9, and second 10 starts phase 2 at 1 of 9.
const Phase& ShownPhase(int second) {
  if (second > kPhases[2].start) return kPhases[2];
  if (second > kPhases[1].start) return kPhases[1];
  return kPhases[0];
}

void Fill(HDC dc, const RECT& box, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

}  // namespace

// Tick 20 gives 20 and tick 21 gives 1, so a full bar is seen before the next cycle begins.
int FloorCycleSecond(int ticks) { return ticks <= 0 ? 0 : (ticks - 1) % kFloorCycleSeconds + 1; }

void PaintFloor(HDC dc, const RECT& inner, HFONT font, int ticks) {
  const int height = inner.bottom - inner.top;
  // The elapsed share of the whole exercise, rounded as Nolu rounds it.
  const int total = kCycles * kFloorCycleSeconds;
  // Past 360 ticks the strip stays full, while the phases go on cycling.
  const int elapsed = ticks < total ? ticks : total;
  const int filledStrip = (height * elapsed + elapsed / 2) / total;
  const int stripRight = inner.left + kStripWidth;
  Fill(dc, RECT{inner.left, inner.top, stripRight, inner.bottom - filledStrip}, kBackColor);
  Fill(dc, RECT{inner.left, inner.bottom - filledStrip, stripRight, inner.bottom}, kStripColor);

  const int second = FloorCycleSecond(ticks);
  const Phase& phase = ShownPhase(second);
  const int phaseSecond = second - phase.start;
  char text[16];
  const int length = wsprintfA(text, "%d", phaseSecond);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  const int barWidth = inner.right - stripRight;
  const RECT rest{stripRight, inner.top, inner.right, inner.bottom};
  const RECT bar{stripRight, inner.top, stripRight + barWidth * phaseSecond / phase.length,
                 inner.bottom};
  const int x = stripRight + (barWidth - extent.cx) / 2;
  const int y = inner.top + (height - extent.cy) / 2;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kBackColor);
  SetTextColor(dc, phase.color);
  // The first call covers the whole area in the back colour; the second repeats the text at the
  // same place, clipped to the filled share with the colours swapped, so a digit across the edge
  // changes colour there.
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, static_cast<UINT>(length), nullptr);
  SetBkColor(dc, phase.color);
  SetTextColor(dc, kBackColor);
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &bar, text, static_cast<UINT>(length), nullptr);
  // The caller owns the font, and GDI cannot free one that is still selected.
  SelectObject(dc, oldFont);
}
