/*
 * Serves the settings store's reads and writes from the live bar window. Bounds go through one
 * pair, GetBounds and SetBounds, which choose between the window itself and homeWhileParked; the
 * four edge setters are built on that pair. Font height and alpha pass straight to the main
 * window's functions, and the screen queries go to the system.
 */
#include "ui/main/main_window_settings.h"

#include <windows.h>

#include "ui/main/logic/screen_edges.h"
#include "ui/main/main_window.h"

// The file keeps the bar's own place, never where it waits for its menu.
WindowBounds MainWindowSettings::GetBounds() {
  if (mainWindow_.homeWhileParked) return *mainWindow_.homeWhileParked;
  return GetMainWindowBounds(mainWindow_);
}

void MainWindowSettings::SetBounds(const WindowBounds& bounds) {
  if (mainWindow_.homeWhileParked)
    *mainWindow_.homeWhileParked = bounds;  // the bar goes there when the menu closes
  else
    SetMainWindowBounds(mainWindow_, bounds);
}

// Each edge setter writes back the whole rectangle with one number changed: from left 50, top 40,
// 200 by 6, SetLeft(10) gives 10, 40, 200 by 6. The right edge moves along, since the width is
// kept.
void MainWindowSettings::SetLeft(std::int32_t left) {
  WindowBounds bounds = GetBounds();
  bounds.left = left;
  SetBounds(bounds);
}

void MainWindowSettings::SetTop(std::int32_t top) {
  WindowBounds bounds = GetBounds();
  bounds.top = top;
  SetBounds(bounds);
}

void MainWindowSettings::SetWidth(std::int32_t width) {
  WindowBounds bounds = GetBounds();
  bounds.width = width;
  SetBounds(bounds);
}

void MainWindowSettings::SetHeight(std::int32_t height) {
  WindowBounds bounds = GetBounds();
  bounds.height = height;
  SetBounds(bounds);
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
  const RECT rect{bounds.left, bounds.top, FarEdge(bounds.left, bounds.width),
                  FarEdge(bounds.top, bounds.height)};
  // With MONITOR_DEFAULTTONULL a rectangle off every monitor gives null; the other defaults would
  // name a monitor regardless.
  return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}
