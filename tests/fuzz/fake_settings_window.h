#pragma once
#include <algorithm>
#include <cstdint>

#include "store/settings_window.h"

// The main window as the store sees it, with one primary screen and no other
// monitor, keeping what it is given as the real window's interface promises.
class FakeSettingsWindow final : public SettingsWindow {
 public:
  static constexpr std::int32_t kScreenWidth = 1280;
  static constexpr std::int32_t kScreenHeight = 1024;

  WindowBounds bounds{906, 456, 239, 35};
  std::int32_t fontHeight = 30;
  std::int32_t alpha = 200;

  WindowBounds GetBounds() override { return bounds; }
  void SetLeft(std::int32_t value) override { bounds.left = value; }
  void SetTop(std::int32_t value) override { bounds.top = value; }
  void SetWidth(std::int32_t value) override { bounds.width = value; }
  void SetHeight(std::int32_t value) override { bounds.height = value; }
  std::int32_t GetFontHeight() override { return fontHeight; }
  void SetFontHeight(std::int32_t value) override { fontHeight = value; }
  std::int32_t GetAlpha() override { return alpha; }
  void SetAlpha(std::int32_t value) override {
    alpha = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFu);
  }
  std::int32_t PrimaryScreenWidth() override { return kScreenWidth; }
  std::int32_t PrimaryScreenHeight() override { return kScreenHeight; }
  // Shown when the rectangle shares at least one pixel with the screen.
  bool AnyMonitorShows(const WindowBounds& area) override {
    const std::int64_t right = std::int64_t{area.left} + area.width;
    const std::int64_t bottom = std::int64_t{area.top} + area.height;
    return std::max<std::int64_t>(area.left, 0) < std::min<std::int64_t>(right, kScreenWidth) &&
           std::max<std::int64_t>(area.top, 0) < std::min<std::int64_t>(bottom, kScreenHeight);
  }
};
