#pragma once
#include <windows.h>

struct MainWindow;

// The popup menu, its commands and accelerators, and the Parameters dialog as
// they reach it through the main window's events.

// The items of the popup menu by position, the separator counted.
constexpr int kResetTimeItem = 0;
constexpr int kParametersItem = 1;
constexpr int kPauseItem = 2;
constexpr int kVisibleItem = 3;
constexpr int kSeparatorItem = 4;
constexpr int kExitItem = 5;
constexpr int kMenuItemCount = 6;

// Construction: the menu with its commands and accelerators.
void CreatePopupMenu(MainWindow& mainWindow);
void CheckVisibleMenuItem(MainWindow& mainWindow);
// The record's destruction: nothing may keep pointing at it afterwards.
void ReleaseCommands(MainWindow& mainWindow);

// The paused flag: the check mark of "P&ause".
bool IsPauseChecked(const MainWindow& mainWindow);

// Shows the menu with its top-left corner at the screen point, with the main
// window as its visible foreground owner, and returns once it has closed and
// the chosen command (if any) has run with the window back in its old state.
void ShowPopupMenu(MainWindow& mainWindow, int x, int y);
// Before each display of the menu.
void UpdateMenuChecks(MainWindow& mainWindow);

// The commands of the items.
void ResetTime(MainWindow& mainWindow);
void ToggleParametersDialog(MainWindow& mainWindow);
void TogglePause(MainWindow& mainWindow);
void ToggleMainWindow(MainWindow& mainWindow);
void ExitProgram(MainWindow& mainWindow);
