#pragma once
#include <windows.h>

// The header of a 32-bit DIB of this size stored top row first, so that its
// pixels read as 0x00RRGGBB in screen order.
inline BITMAPINFO TopDownDibInfo(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
