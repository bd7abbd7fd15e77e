#include <optional>

#include "ui/kit/menu_owner.h"
#include "ui/kit/popup_menu.h"
#include "ui/main/logic/screen_edges.h"
#include "ui/main/main_window.h"
#include "ui/main/show_popup_menu.h"

namespace {

// A right-click on the tray icon can arrive through the menu's own loop; a
// second menu would take the first one's remembered state for its own.
bool popupMenuOpen = false;

struct PopupMenuGuard {
  PopupMenuGuard() { popupMenuOpen = true; }
  ~PopupMenuGuard() { popupMenuOpen = false; }
  PopupMenuGuard(const PopupMenuGuard&) = delete;
  PopupMenuGuard& operator=(const PopupMenuGuard&) = delete;
};

// The hidden bar waits below every monitor while it owns the menu; until it
// is back, its own place is the one remembered here.
struct Parking {
  Parking(MainWindow& mainWindow, const WindowBounds& home) : mainWindow_(mainWindow) {
    mainWindow_.homeWhileParked = home;
  }
  ~Parking() { mainWindow_.homeWhileParked.reset(); }
  Parking(const Parking&) = delete;
  Parking& operator=(const Parking&) = delete;

 private:
  MainWindow& mainWindow_;
};

// Below the whole virtual screen: below the primary screen alone, a monitor
// under it would show the bar.
int ParkingTop() {
  return ParkedTop(GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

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

// The ring stayed blue while the menu's owner had the focus for the bar;
// once the owner is gone the focus is the bar's again, unless the click that
// closed the menu gave it to another window.
void GiveFocusBack(MainWindow& mainWindow, HWND window, bool closedWithin) {
  if (closedWithin) SetFocus(window);
  if (GetFocus() != window) mainWindow.window.SetBackgroundColor(kUnfocusedRingColor);
}

// Answers the command of the chosen item, or 0 for none and when the window
// is gone.
UINT TrackWithVisibleOwner(MainWindow& mainWindow, int x, int y, kit::OwnerFocus focus) {
  HWND window = mainWindow.window.Handle();
  // Read before anything moves the bar: where it goes back to afterwards.
  const WindowBounds bounds = GetMainWindowBounds(mainWindow);
  const bool wasShown = mainWindow.window.IsVisible();
  // A hidden bar is parked below the screens to own the menu unseen; while it
  // is parked, whatever ends the program saves the bar's own place.
  std::optional<Parking> parking;
  const int ownerTop = wasShown ? bounds.top : ParkingTop();
  if (!wasShown) {
    parking.emplace(mainWindow, bounds);
    MoveTopTo(window, bounds, ownerTop);
  }
  // A menu closes on an outside click only when its owner is foreground,
  // and takes keys only when its owner has the keyboard focus: an owner of
  // its own, which gets both wherever the bar is (see MenuOwner), unless the
  // keys already come to the bar.
  const bool hadFocus = GetFocus() == window;
  mainWindow.window.Show();
  UINT chosen = 0;
  bool closedWithin = false;
  {
    const kit::MenuOwner owner(window, x, y, focus);
    // One message of the program's that showing the bar may have queued is
    // handled before the menu's own loop starts.
    ProcessOnePendingMessage();
    if (!IsWindow(window)) return 0;  // that message closed the window
    HWND menuOwner = owner.Handle() ? owner.Handle() : window;
    // The menu runs UpdateMenuChecks as it opens; the bar outlives its owner.
    chosen = mainWindow.PopupMenu->Popup(menuOwner, x, y, window);
    // A choice or Escape, not a click into another window, closed it.
    closedWithin = GetForegroundWindow() == menuOwner;
  }
  if (!IsWindow(window)) return 0;
  if (hadFocus) GiveFocusBack(mainWindow, window, closedWithin);
  // Back to its place, and hidden again if it was, unless something moved
  // it meanwhile; the home is the one the settings may have set meanwhile.
  if (GetMainWindowBounds(mainWindow).top == ownerTop) {
    if (!wasShown) mainWindow.window.Hide();
    SetMainWindowBounds(mainWindow, mainWindow.homeWhileParked.value_or(bounds));
  }
  return chosen;
}

}  // namespace

void ShowPopupMenu(MainWindow& mainWindow, int x, int y, kit::OwnerFocus focus) {
  if (popupMenuOpen || !mainWindow.PopupMenu) return;
  const PopupMenuGuard guard;
  const UINT chosen = TrackWithVisibleOwner(mainWindow, x, y, focus);
  // The command sees the window with its old visibility and place.
  if (chosen) mainWindow.PopupMenu->RunCommand(chosen);
}
