#pragma once
#include <windows.h>
#include <mmsystem.h>

#include "core/exercise_clock.h"

struct MainWindow;

using PlaySoundFunction = BOOL(WINAPI*)(LPCSTR sound, HMODULE module, DWORD flags);

// Where the hover test finds the cursor. The message's position is where the
// system last saw the cursor as it handed out the message being handled; it
// costs no call of its own (asking for the cursor now is several round trips
// under Wine), so the cursor is asked only when that position is on the bar.
enum class CursorSource { Now, AtCurrentMessage };

// What the clock asks of the window layer, served by the main window.
class MainWindowRequests final : public ClockRequests {
 public:
  // `playSound` is PlaySoundA unless a test records the calls.
  explicit MainWindowRequests(MainWindow& mainWindow, PlaySoundFunction playSound = nullptr,
                              CursorSource cursorSource = CursorSource::Now);

  void PlayPhaseSound(int phase) override;
  void SetTrayTooltip(const char* text) override;
  void Repaint() override;
  bool IsCursorOverMainWindow() override;

 private:
  MainWindow& mainWindow_;
  PlaySoundFunction playSound_;
  CursorSource cursorSource_;
};

// The sound's resource from this executable, asynchronously; a new sound
// replaces one still playing, and a busy device leaves the second silent.
constexpr DWORD kPhaseSoundFlags = SND_RESOURCE | SND_ASYNC | SND_NOWAIT;
