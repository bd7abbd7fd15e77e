#pragma once

#include "store/settings_window.h"

struct MainWindow;

// The main window's values as the settings file reads and sets them. Its
// bounds are the bar's own place, also while the hidden bar owns its menu
// from below the screens.
class MainWindowSettings final : public SettingsWindow {
 public:
  explicit MainWindowSettings(MainWindow& mainWindow) : mainWindow_(mainWindow) {}

  WindowBounds GetBounds() override;
  void SetLeft(std::int32_t left) override;
  void SetTop(std::int32_t top) override;
  void SetWidth(std::int32_t width) override;
  void SetHeight(std::int32_t height) override;
  std::int32_t GetFontHeight() override;
  void SetFontHeight(std::int32_t height) override;
  std::int32_t GetAlpha() override;
  void SetAlpha(std::int32_t value) override;
  std::int32_t PrimaryScreenWidth() override;
  std::int32_t PrimaryScreenHeight() override;
  bool AnyMonitorShows(const WindowBounds& bounds) override;

 private:
  void SetBounds(const WindowBounds& bounds);

  MainWindow& mainWindow_;
};
