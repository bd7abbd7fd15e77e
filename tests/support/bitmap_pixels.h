#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

#include "measure/top_down_dib.h"

// The pixels of a bitmap as 0x00RRGGBB, top row first; empty when it cannot be read.
// A monochrome bitmap reads as 0x000000 and 0xFFFFFF.
inline std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info = TopDownDibInfo(width, height);
  std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) pixels.clear();
  for (COLORREF& p : pixels) p &= 0xFFFFFF;
  return pixels;
}
