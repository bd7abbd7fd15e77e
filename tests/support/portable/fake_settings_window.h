#pragma once
#include <cstdint>
#include <vector>

#include "store/settings_window.h"

// The main window as the store sees it, keeping what it is given as the real
// window's interface promises: bounds kept as set, the low 8 bits of the alpha
// kept as the real window keeps them, and a list of monitors (the primary
// screen alone unless a test says otherwise). The alphas asked for are logged.
class FakeSettingsWindow final : public SettingsWindow {
 public:
  static constexpr std::int32_t kScreenWidth = 1280;
  static constexpr std::int32_t kScreenHeight = 1024;
  static constexpr WindowBounds kPrimary{0, 0, kScreenWidth, kScreenHeight};

  WindowBounds bounds{906, 456, 236, 68};
  std::int32_t fontHeight = 30;
  std::int32_t alpha = 200;
  std::vector<std::int32_t> alphaRequests;
  std::vector<WindowBounds> monitors{kPrimary};

  WindowBounds GetBounds() override { return bounds; }
  void SetLeft(std::int32_t value) override { bounds.left = value; }
  void SetTop(std::int32_t value) override { bounds.top = value; }
  void SetWidth(std::int32_t value) override { bounds.width = value; }
  void SetHeight(std::int32_t value) override { bounds.height = value; }
  std::int32_t GetFontHeight() override { return fontHeight; }
  void SetFontHeight(std::int32_t value) override { fontHeight = value; }
  std::int32_t GetAlpha() override { return alpha; }
  void SetAlpha(std::int32_t value) override {
    alphaRequests.push_back(value);
    alpha = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFu);
  }
  std::int32_t PrimaryScreenWidth() override { return kScreenWidth; }
  std::int32_t PrimaryScreenHeight() override { return kScreenHeight; }
  // Shown when the rectangle shares at least one pixel with a monitor.
  bool AnyMonitorShows(const WindowBounds& r) override {
    for (const WindowBounds& m : monitors) {
      if (std::int64_t{r.left} < std::int64_t{m.left} + m.width &&
          std::int64_t{m.left} < std::int64_t{r.left} + r.width &&
          std::int64_t{r.top} < std::int64_t{m.top} + m.height &&
          std::int64_t{m.top} < std::int64_t{r.top} + r.height)
        return true;
    }
    return false;
  }
};
