/*
 * Creates the notification-area icon and routes its mouse input: HandleTrayMessage offers a window
 * message to the icon, whose mouse handler toggles the bar or opens the popup menu. Until
 * CreateTrayIcon has run, activation and tooltip changes do nothing and messages count as
 * unhandled.
 */
#include <memory>

#include "ui/kit/tray_icon.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_commands.h"
#include "ui/main/show_popup_menu.h"
#include "ui/main/tray_commands.h"

void CreateTrayIcon(MainWindow& mainWindow, HWND messageWindow) {
  kit::TrayIconArgs args;
  args.messageWindow = messageWindow;
  args.iconName = kTrayIconResource;
  args.tooltip = kInitialTrayTooltip;
  mainWindow.TrayIcon = std::make_unique<kit::TrayIcon>(args);
  mainWindow.TrayIcon->onMouse = kit::Bind<&HandleTrayMouse>(mainWindow);
}

void ActivateTrayIcon(MainWindow& mainWindow) {
  // Without a notification area the program runs on without the icon.
  if (mainWindow.TrayIcon) mainWindow.TrayIcon->Activate();
}

void SetTrayIconTooltip(MainWindow& mainWindow, const char* text) {
  if (mainWindow.TrayIcon) mainWindow.TrayIcon->SetTooltip(text);
}

void HandleTrayMouse(MainWindow& mainWindow, UINT mouseMessage) {
  // The icon outlives the window by a moment at the end of the program.
  if (!IsWindow(mainWindow.window.Handle())) return;
  switch (mouseMessage) {
    case WM_LBUTTONDBLCLK:
      // The same command as "&Visible", so the check mark follows the window.
      ToggleMainWindow(mainWindow);
      break;
    case WM_RBUTTONUP: {
      POINT cursor{};
      // The handler gets only the mouse message, no point, so the menu opens where the cursor is
      // now.
      GetCursorPos(&cursor);
      ShowPopupMenu(mainWindow, cursor.x, cursor.y, kit::OwnerFocus::kTake);
      break;
    }
    default:
      break;
  }
}

bool HandleTrayMessage(MainWindow& mainWindow, UINT message, WPARAM wParam, LPARAM lParam) {
  return mainWindow.TrayIcon && mainWindow.TrayIcon->HandleMessage(message, wParam, lParam);
}
