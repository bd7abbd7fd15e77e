#include "ui/main/main_window_requests.h"

#include "core/display_text.h"
#include "ui/main/logic/phase_sound.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_commands.h"

MainWindowRequests::MainWindowRequests(MainWindow& mainWindow, PlaySoundFunction playSound)
    : mainWindow_(mainWindow), playSound_(playSound ? playSound : &PlaySoundA) {}

void MainWindowRequests::PlayPhaseSound(int phase) {
  const char* name = PhaseSoundName(phase);
  if (name) playSound_(name, nullptr, kPhaseSoundFlags);
}

void MainWindowRequests::SetTrayTooltip(const char* text) { SetTrayIconTooltip(mainWindow_, text); }

void MainWindowRequests::Repaint() {
  // InvalidateRect with no window would invalidate every window.
  if (mainWindow_.PhaseBar.Handle()) mainWindow_.PhaseBar.Invalidate();
  if (mainWindow_.OverallBar.Handle()) mainWindow_.OverallBar.Invalidate();
}

bool MainWindowRequests::IsCursorOverMainWindow() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return false;
  const WindowBounds bounds = GetMainWindowBounds(mainWindow_);
  return IsPointInBounds(cursor.x, cursor.y, bounds.left, bounds.top, bounds.width, bounds.height);
}
