#include "ui/main/main_window_requests.h"

#include <windowsx.h>

#include "ui/main/logic/phase_sound.h"
#include "ui/main/logic/point_in_bounds.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_commands.h"

MainWindowRequests::MainWindowRequests(MainWindow& mainWindow, PlaySoundFunction playSound,
                                       CursorSource cursorSource)
    : mainWindow_(mainWindow),
      playSound_(playSound ? playSound : &PlaySoundA),
      cursorSource_(cursorSource) {}

void MainWindowRequests::PlayPhaseSound(int phase) {
  const char* name = PhaseSoundName(phase);
  if (name) playSound_(name, nullptr, kPhaseSoundFlags);
}

void MainWindowRequests::SetTrayTooltip(const char* text) { SetTrayIconTooltip(mainWindow_, text); }

void MainWindowRequests::Repaint() { RequestBarsRepaint(mainWindow_); }

bool MainWindowRequests::IsCursorOverMainWindow() {
  POINT cursor{};
  if (cursorSource_ == CursorSource::AtCurrentMessage) {
    // Signed 16-bit each: monitors left of or above the primary one are negative.
    const DWORD position = GetMessagePos();
    cursor = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  } else if (!GetCursorPos(&cursor)) {
    return false;
  }
  const WindowBounds bounds = GetMainWindowBounds(mainWindow_);
  return IsPointInBounds(cursor.x, cursor.y, bounds.left, bounds.top, bounds.width, bounds.height);
}
