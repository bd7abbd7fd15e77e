#include "bench/floor_paint.h"

#include <cstdio>

namespace {

constexpr int kStripWidth = 3;
constexpr int kTicksPerSweep = 10;
constexpr COLORREF kBarColor = RGB(26, 140, 255);
constexpr COLORREF kBackColor = RGB(255, 255, 255);
constexpr COLORREF kStripColor = RGB(2, 153, 170);

}  // namespace

void PaintFloor(HDC dc, int width, int height, HFONT font, int ticks) {
  // The filled share moves every tick so that every tick shows on the screen.
  const int barWidth = width - kStripWidth;
  const int filled = barWidth * (ticks % kTicksPerSweep + 1) / kTicksPerSweep;
  const RECT strip{0, 0, kStripWidth, height};
  HBRUSH stripBrush = CreateSolidBrush(kStripColor);
  FillRect(dc, &strip, stripBrush);
  DeleteObject(stripBrush);

  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", ticks);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  const RECT rest{kStripWidth, 0, width, height};
  const RECT bar{kStripWidth, 0, kStripWidth + filled, height};
  const int x = kStripWidth + (barWidth - extent.cx) / 2;
  const int y = (height - extent.cy) / 2;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kBackColor);
  SetTextColor(dc, kBarColor);
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, static_cast<UINT>(length), nullptr);
  SetBkColor(dc, kBarColor);
  SetTextColor(dc, kBackColor);
  ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &bar, text, static_cast<UINT>(length), nullptr);
  SelectObject(dc, oldFont);
}
