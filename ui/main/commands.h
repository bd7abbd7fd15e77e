#pragma once
#include <windows.h>

struct MainWindow;

// The popup menu, its commands and accelerators, the tray icon, and the
// dialog as the main window reaches them.

// The items of the popup menu by position, the separator counted.
constexpr int kResetTimeItem = 0;
constexpr int kParametersItem = 1;
constexpr int kPauseItem = 2;
constexpr int kVisibleItem = 3;
constexpr int kSeparatorItem = 4;
constexpr int kExitItem = 5;
constexpr int kMenuItemCount = 6;

// The icon group of the executable that the tray icon shows.
constexpr char kTrayIconResource[] = "ZFORM1_TI1";
constexpr char kInitialTrayTooltip[] = "Nolu";

// Construction: the menu with its commands and accelerators, then the tray
// icon, whose mouse messages arrive at `messageWindow`.
void CreatePopupMenu(MainWindow& mainWindow);
void CreateTrayIcon(MainWindow& mainWindow, HWND messageWindow);
void ActivateTrayIcon(MainWindow& mainWindow);
void CheckVisibleMenuItem(MainWindow& mainWindow);
// The record's destruction: nothing may keep pointing at it afterwards.
void ReleaseCommands(MainWindow& mainWindow);

// The paused flag: the check mark of "P&ause".
bool IsPauseChecked(const MainWindow& mainWindow);
void SetTrayIconTooltip(MainWindow& mainWindow, const char* text);

// Shows the menu with its top-left corner at the screen point, with the main
// window as its visible foreground owner, and returns once it has closed and
// the chosen command (if any) has run with the window back in its old state.
void ShowPopupMenu(MainWindow& mainWindow, int x, int y);
// Before each display of the menu.
void UpdateMenuChecks(MainWindow& mainWindow);

// The commands of the items.
void ResetTime(MainWindow& mainWindow);
void ToggleParametersDialog();
void TogglePause(MainWindow& mainWindow);
void ToggleMainWindow(MainWindow& mainWindow);
void ExitProgram(MainWindow& mainWindow);

// A mouse event on the tray icon: its window-system message number.
void HandleTrayMouse(MainWindow& mainWindow, UINT mouseMessage);
// A message that reached the hidden application window; answers whether it
// was the tray icon's (its mouse messages and "TaskbarCreated").
bool HandleTrayMessage(MainWindow& mainWindow, UINT message, WPARAM wParam, LPARAM lParam);

// What the commands need of the Parameters dialog, through the functions
// installed in ParametersDialogHooks (dialog_hooks.h).
bool IsParametersDialogVisible();
void HideParametersDialogIfShown();
