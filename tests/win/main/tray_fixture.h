#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "tests/support/in_process/hidden_owner.h"
#include "tests/support/portable/records.h"
#include "ui/kit/form.h"
#include "ui/kit/message_loop.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/tray_icon.h"
#include "tests/win/main/menu_owner_messages.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_commands.h"
#include "ui/main/tray_commands.h"

// Pumps through the program's own loop pass, accelerator filter included,
// until `done` answers true or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& done, DWORD deadlineMs = 15000) {
  const DWORD start = GetTickCount();
  for (;;) {
    kit::DispatchPendingMessages();
    if (done()) return true;
    if (GetTickCount() - start > deadlineMs) return false;
    Sleep(10);
  }
}

// The hidden owner as start-up makes it: the tray icon's messages reach the
// commands through it.
inline bool OwnerHook(std::unique_ptr<MainWindow>& slot, HWND, UINT message, WPARAM wParam,
                      LPARAM lParam, LRESULT& result) {
  if (!slot || !HandleTrayMessage(*slot, message, wParam, lParam)) return false;
  result = 0;
  return true;
}

// The real bar window under a hidden owner, shown, for a whole suite: under
// Wine, hiding or destroying the foreground window waits about two seconds
// for the X server. Its timer is stopped; tests step the clock themselves
// through the timer's handler.
class ShownMainWindowTest : public testing::Test {
 public:
  static void SetUpTestSuite() {
    owner = std::make_unique<kit::Form>();
    CreateHiddenOwner(*owner);
    owner->hook = kit::Bind<&OwnerHook>(slot);
    CreateMainWindow(slot, owner->Handle(), MainWindowEvents{});
    slot->window.hook = kit::Bind<&RecordingHook>();
    menuOwner = std::make_unique<MenuOwnerMessages>(Window(),
                                                    [](UINT message, WPARAM wParam, LPARAM lParam) {
                                                      messages.push_back(message);
                                                      if (onMessage)
                                                        onMessage(message, wParam, lParam);
                                                    });
    slot->TickTimer.Stop();
    slot->window.Show();
    home = GetMainWindowBounds(*slot);
  }
  static void TearDownTestSuite() {
    menuOwner.reset();
    slot.reset();
    owner.reset();
    ResetRecords();
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(slot && Window());
    ResetRecords();
    ExerciseSettings.PlaySound = false;
    if (IsPauseChecked(Main())) TogglePause(Main());
    if (!Menu().IsChecked(kVisibleItem)) ToggleMainWindow(Main());
    ASSERT_TRUE(IsWindowVisible(Window()));
    SetMainWindowBounds(Main(), home);
    // Away from the bar, so the clock shows the phase second, not the summary.
    SetCursorPos(0, 0);
    SetForegroundWindow(Window());
    ASSERT_TRUE(
        PumpUntil([] { return GetForegroundWindow() == Window() && GetFocus() == Window(); }));
    messages.clear();
    onMessage = nullptr;
  }
  void TearDown() override { onMessage = nullptr; }

  static MainWindow& Main() { return *slot; }
  static HWND Window() { return slot->window.Handle(); }
  static HWND Owner() { return owner->Handle(); }
  static kit::PopupMenu& Menu() { return *slot->PopupMenu; }
  static kit::TrayIcon& Tray() { return *slot->TrayIcon; }
  // One step of the clock as the timer runs it.
  static void TickOnce() { slot->TickTimer.onTimer(); }
  // A mouse event on the tray icon, as the shell reports it.
  static void SendTrayMouse(UINT mouseMessage) {
    SendMessageA(Owner(), kit::kTrayIconMessage, kit::kTrayIconId,
                 static_cast<LPARAM>(mouseMessage));
  }
  static int Count(UINT message) {
    int count = 0;
    for (UINT seen : messages) count += seen == message ? 1 : 0;
    return count;
  }

  static inline std::unique_ptr<kit::Form> owner;
  static inline std::unique_ptr<MainWindow> slot;
  static inline WindowBounds home;
  static inline std::vector<UINT> messages;  // what the bar window and its menu's owner saw
  static inline std::unique_ptr<MenuOwnerMessages> menuOwner;
  // Sees each message of the bar window before its own handling, and those of
  // its menu's owner.
  static inline std::function<void(UINT, WPARAM, LPARAM)> onMessage;

 private:
  static bool RecordingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) {
    messages.push_back(message);
    if (onMessage) onMessage(message, wParam, lParam);
    return HandleMainWindowMessage(*slot, window, message, wParam, lParam, result);
  }
};

inline bool SameBounds(const WindowBounds& a, const WindowBounds& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
