#include "ui/main/main_window_settings.h"

#include <windows.h>

#include "ui/main/main_window.h"

WindowBounds MainWindowSettings::GetBounds() { return GetMainWindowBounds(mainWindow_); }

void MainWindowSettings::SetLeft(std::int32_t left) {
  WindowBounds bounds = GetBounds();
  bounds.left = left;
  SetMainWindowBounds(mainWindow_, bounds);
}

void MainWindowSettings::SetTop(std::int32_t top) {
  WindowBounds bounds = GetBounds();
  bounds.top = top;
  SetMainWindowBounds(mainWindow_, bounds);
}

void MainWindowSettings::SetWidth(std::int32_t width) {
  WindowBounds bounds = GetBounds();
  bounds.width = width;
  SetMainWindowBounds(mainWindow_, bounds);
}

void MainWindowSettings::SetHeight(std::int32_t height) {
  WindowBounds bounds = GetBounds();
  bounds.height = height;
  SetMainWindowBounds(mainWindow_, bounds);
}

std::int32_t MainWindowSettings::GetFontHeight() { return GetPhaseBarFontHeight(mainWindow_); }

void MainWindowSettings::SetFontHeight(std::int32_t height) {
  SetPhaseBarFontHeight(mainWindow_, height);
}

std::int32_t MainWindowSettings::GetAlpha() { return GetMainWindowAlpha(mainWindow_); }

void MainWindowSettings::SetAlpha(std::int32_t value) { SetMainWindowAlpha(mainWindow_, value); }

std::int32_t MainWindowSettings::PrimaryScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

std::int32_t MainWindowSettings::PrimaryScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

bool MainWindowSettings::AnyMonitorShows(const WindowBounds& bounds) {
  const RECT rect{bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
  return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}
