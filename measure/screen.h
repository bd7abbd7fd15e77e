#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

// Reads pixels back from the screen DC. On Windows a translucent (layered)
// window is only in a screen copy made with CAPTUREBLT, so every read makes one.
class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // What GetPixel of the screen gives, translucent windows included.
  COLORREF Pixel(POINT at);
  // The pixels of screen row `y` from `left` up to `right`, as GetPixel gives them.
  std::vector<COLORREF> Row(LONG y, LONG left, LONG right);
  // The whole screen as 0x00RRGGBB pixels, row by row, and its width.
  std::vector<std::uint32_t> Capture(LONG& width);
  // A hash of the pixels of a screen rectangle; it changes when any of them does.
  std::uint64_t RegionHash(const RECT& area);

 private:
  // Copies `area` of the screen into the bitmap: its 0x00RRGGBB pixels, row by
  // row, or nullptr for an empty area.
  const std::uint32_t* Copy(const RECT& area);

  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
  LONG width_ = 0, height_ = 0;
};

// One row of screen pixels through the middle of a window, edge to edge.
std::vector<COLORREF> MiddleRow(HWND window);

// Waits for `count` changes of what the screen shows in `area`, reading it
// every `pollMs`. A change less than `sameChangeMs` after the last one counted
// (or after the call) belongs to it. Gives the NowMs() of each change counted,
// fewer than `count` when `timeoutMs` passed first.
std::vector<double> WaitForScreenChanges(ScreenReader& screen, const RECT& area, int count,
                                         double timeoutMs, DWORD pollMs, double sameChangeMs);

// The client area of a window in screen coordinates, less `inset` on every side.
RECT ClientAreaOnScreen(HWND window, LONG inset);
POINT CentreOf(const RECT& area);
// A captured 0x00RRGGBB pixel as the COLORREF that GetPixel gives.
COLORREF ToColorRef(std::uint32_t pixel);
