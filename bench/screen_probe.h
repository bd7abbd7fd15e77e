#pragma once
#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

// A full-screen window of one known colour behind everything, so a new
// window's first frame always changes the pixels under it, whatever the desktop
// shows. Its messages are pumped by a thread of its own.
class Backdrop {
 public:
  static constexpr COLORREF kColor = RGB(255, 0, 255);
  Backdrop();
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

 private:
  void Run();
  std::thread thread_;
  HANDLE ready_ = nullptr;
  DWORD threadId_ = 0;
};

// The first visible top-level window of the process with a non-empty size.
HWND FindVisibleWindow(DWORD processId);

// Reads pixels back from the screen DC.
class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // GetPixel of the screen, but one that sees translucent windows on Windows too.
  COLORREF Pixel(POINT at);
  // The whole screen as 0x00RRGGBB pixels, row by row, and its width.
  std::vector<std::uint32_t> Capture(LONG& width);
  // A hash of the pixels of a screen rectangle; it changes when any of them does.
  std::uint64_t RegionHash(const RECT& area);

 private:
  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
  LONG width_ = 0, height_ = 0;
};

// The client area of a window in screen coordinates, less `inset` on every side.
RECT ClientAreaOnScreen(HWND window, LONG inset);
POINT CentreOf(const RECT& area);
// A captured 0x00RRGGBB pixel as the COLORREF that GetPixel gives.
COLORREF ToColorRef(std::uint32_t pixel);
