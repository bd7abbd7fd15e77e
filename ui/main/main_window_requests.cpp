#include "ui/main/main_window_requests.h"

#include "core/display_text.h"
#include "ui/main/commands.h"
#include "ui/main/logic/phase_sound.h"
#include "ui/main/main_window.h"

MainWindowRequests::MainWindowRequests(MainWindow& mainWindow, PlaySoundFunction playSound)
    : mainWindow_(mainWindow), playSound_(playSound ? playSound : &PlaySoundA) {}

void MainWindowRequests::PlayPhaseSound(int phase) {
  const char* name = PhaseSoundName(phase);
  if (name) playSound_(name, nullptr, kPhaseSoundFlags);
}

void MainWindowRequests::SetTrayTooltip(const char* text) { SetTrayIconTooltip(mainWindow_, text); }

void MainWindowRequests::Repaint() { RequestBarsRepaint(mainWindow_); }

bool MainWindowRequests::IsCursorOverMainWindow() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return false;
  const WindowBounds bounds = GetMainWindowBounds(mainWindow_);
  return IsPointInBounds(cursor.x, cursor.y, bounds.left, bounds.top, bounds.width, bounds.height);
}
