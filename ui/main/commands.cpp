#include "ui/main/commands.h"

#include "ui/main/main_window.h"

// TRAY: build mainWindow.PopupMenu with its six items, their commands and the
// three Ctrl accelerators; attach mainWindow.window.onCommand so menu and
// accelerator commands run, and add a kit::MessageFilter that applies the
// accelerators while the focus is in the main window.
void CreatePopupMenu(MainWindow&) {}

// TRAY: build mainWindow.TrayIcon with the icon group "ZFORM1_TI1", the
// tooltip "Nolu" and `messageWindow` as the target of its mouse messages.
void CreateTrayIcon(MainWindow&, HWND) {}

// TRAY: show the icon in the notification area.
void ActivateTrayIcon(MainWindow&) {}

// TRAY: set the check mark of "&Visible".
void CheckVisibleMenuItem(MainWindow&) {}

// TRAY: answer the check mark of "P&ause"; unpaused until the menu exists.
bool IsPauseChecked(const MainWindow&) { return false; }

// TRAY: set the tray icon's tooltip.
void SetTrayIconTooltip(MainWindow&, const char*) {}

// TRAY: the popup menu at (x, y), with the main window as a visible foreground owner.
void ShowPopupMenu(MainWindow&, int, int) {}

// DIALOG: hide the Parameters dialog if it is shown, otherwise show and activate it.
void ToggleParametersDialog() {}

// TRAY: pass the tray icon's messages (and "TaskbarCreated") to mainWindow.TrayIcon.
bool HandleTrayMessage(MainWindow&, UINT, WPARAM, LPARAM) { return false; }
