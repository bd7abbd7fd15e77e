#pragma once
#include <windows.h>

struct MainWindow;

// The tray icon as the main window owns it; its clicks run the menu's
// commands (menu_commands.h).

// The icon group of the executable that the tray icon shows.
constexpr char kTrayIconResource[] = "ZFORM1_TI1";
constexpr char kInitialTrayTooltip[] = "Nolu";

// Construction: the icon, whose mouse messages arrive at `messageWindow`.
void CreateTrayIcon(MainWindow& mainWindow, HWND messageWindow);
void ActivateTrayIcon(MainWindow& mainWindow);

void SetTrayIconTooltip(MainWindow& mainWindow, const char* text);

// A mouse event on the tray icon: its window-system message number.
void HandleTrayMouse(MainWindow& mainWindow, UINT mouseMessage);
// A message that reached the hidden application window; answers whether it
// was the tray icon's (its mouse messages and "TaskbarCreated").
bool HandleTrayMessage(MainWindow& mainWindow, UINT message, WPARAM wParam, LPARAM lParam);
