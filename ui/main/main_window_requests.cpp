#include "ui/main/main_window_requests.h"

#include "ui/main/logic/phase_sound.h"
#include "ui/main/logic/point_in_bounds.h"
#include "ui/main/logic/screen_edges.h"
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
  const WindowBounds bounds = GetMainWindowBounds(mainWindow_);
  const auto inBounds = [&](std::int32_t x, std::int32_t y) {
    return IsPointInBounds(x, y, bounds.left, bounds.top, bounds.width, bounds.height);
  };
  if (cursorSource_ == CursorSource::AtCurrentMessage) {
    // The message's position is only as new as the system's last sight of
    // the cursor: under Wine, none comes while the pointer is outside Wine's
    // windows, so it may still lie on the bar long after the cursor left.
    // Off the bar it is safe: the cursor cannot reach the bar unseen.
    const PackedPoint seen = UnpackScreenPoint(GetMessagePos());
    if (!inBounds(seen.x, seen.y)) return false;
  }
  POINT cursor{};
  return GetCursorPos(&cursor) && inBounds(cursor.x, cursor.y);
}
