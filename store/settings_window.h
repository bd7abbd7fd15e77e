#pragma once

#include <cstdint>

// The outer rectangle of the main window in screen pixels, frame included.
struct WindowBounds {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// What ExchangeSettingsFile reads and sets of the main window.
class SettingsWindow {
 public:
  virtual WindowBounds GetBounds() = 0;
  virtual void SetLeft(std::int32_t) = 0;  // moves, keeps size
  virtual void SetTop(std::int32_t) = 0;
  virtual void SetWidth(std::int32_t) = 0;  // keeps left/top
  virtual void SetHeight(std::int32_t) = 0;
  virtual std::int32_t GetFontHeight() = 0;
  virtual void SetFontHeight(std::int32_t) = 0;
  virtual std::int32_t GetAlpha() = 0;  // 0..255
  // The window keeps the low 8 bits (300 -> 44, -1 -> 255).
  virtual void SetAlpha(std::int32_t value) = 0;
  virtual std::int32_t PrimaryScreenWidth() = 0;
  virtual std::int32_t PrimaryScreenHeight() = 0;
  // Whether any monitor shows part of the rectangle (Windows: MonitorFromRect
  // with MONITOR_DEFAULTTONULL).
  virtual bool AnyMonitorShows(const WindowBounds&) = 0;

 protected:
  ~SettingsWindow() = default;
};
