#pragma once
#include <windows.h>

struct MainWindow;

// The popup menu, the tray icon and the dialog as the main window reaches
// them. The bodies in commands.cpp are placeholders until the menu, tray and
// dialog code is joined in; each says what it has to do.

// Construction: the menu with its commands and accelerators, then the tray
// icon, whose mouse messages arrive at `messageWindow`.
void CreatePopupMenu(MainWindow& mainWindow);
void CreateTrayIcon(MainWindow& mainWindow, HWND messageWindow);
void ActivateTrayIcon(MainWindow& mainWindow);
void CheckVisibleMenuItem(MainWindow& mainWindow);

// The paused flag: the check mark of "P&ause".
bool IsPauseChecked(const MainWindow& mainWindow);
void SetTrayIconTooltip(MainWindow& mainWindow, const char* text);

// Right-button release on the window, at a screen point.
void ShowPopupMenu(MainWindow& mainWindow, int x, int y);
// Double-click on the window.
void ToggleParametersDialog();

// A message that reached the hidden application window; answers whether it
// was the tray icon's.
bool HandleTrayMessage(MainWindow& mainWindow, UINT message, WPARAM wParam, LPARAM lParam);
