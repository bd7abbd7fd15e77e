#include "ui/kit/popup_menu.h"
#include "ui/main/commands.h"
#include "ui/main/main_window.h"

namespace {

// Below the bottom edge of the primary screen, where a hidden window can be
// the menu's visible owner without being seen.
constexpr int kBelowScreenMargin = 50;

// A right-click on the tray icon can arrive through the menu's own loop; a
// second menu would take the first one's remembered state for its own.
bool popupMenuOpen = false;

struct PopupMenuGuard {
  PopupMenuGuard() { popupMenuOpen = true; }
  ~PopupMenuGuard() { popupMenuOpen = false; }
  PopupMenuGuard(const PopupMenuGuard&) = delete;
  PopupMenuGuard& operator=(const PopupMenuGuard&) = delete;
};

void ProcessOnePendingMessage() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return;
  if (message.message == WM_QUIT) {
    // The program's loop must still see it.
    PostQuitMessage(static_cast<int>(message.wParam));
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void MoveTopTo(HWND window, const WindowBounds& bounds, int top) {
  SetWindowPos(window, nullptr, bounds.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ShowPopupMenu(MainWindow& mainWindow, int x, int y) {
  if (popupMenuOpen || !mainWindow.PopupMenu) return;
  const PopupMenuGuard guard;
  HWND window = mainWindow.window.Handle();

  // 1.
  const WindowBounds bounds = GetMainWindowBounds(mainWindow);
  const bool wasShown = mainWindow.window.IsVisible();
  // 2.
  const int ownerTop = wasShown ? bounds.top : GetSystemMetrics(SM_CYSCREEN) + kBelowScreenMargin;
  if (!wasShown) MoveTopTo(window, bounds, ownerTop);
  // 3. A menu closes on an outside click only when its owner is foreground.
  mainWindow.window.Show();
  SetForegroundWindow(window);
  // 4.
  ProcessOnePendingMessage();
  if (!IsWindow(window)) return;  // that message closed the window
  // 5 and 6: the menu runs UpdateMenuChecks as it opens.
  const UINT chosen = mainWindow.PopupMenu->Popup(window, x, y);
  if (!IsWindow(window)) return;
  // 7.
  if (GetMainWindowBounds(mainWindow).top == ownerTop) {
    if (!wasShown) mainWindow.window.Hide();
    SetMainWindowBounds(mainWindow, bounds);
  }
  // The command sees the window with its old visibility and place.
  if (chosen) mainWindow.PopupMenu->RunCommand(chosen);
}
