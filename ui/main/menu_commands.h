#pragma once
#include <windows.h>

struct MainWindow;

// The popup menu, its commands and accelerators, and the Parameters dialog as
// they reach it through the main window's events. Showing the menu is
// show_popup_menu.h.

// The items of the popup menu by position, the separator counted.
constexpr int kResetTimeItem = 0;
constexpr int kParametersItem = 1;
constexpr int kPauseItem = 2;
constexpr int kVisibleItem = 3;
constexpr int kSeparatorItem = 4;
constexpr int kExitItem = 5;
constexpr int kMenuItemCount = 6;

// Construction: the menu with its commands and accelerators.
void BuildPopupMenu(MainWindow& mainWindow);
void CheckVisibleMenuItem(MainWindow& mainWindow);
// The record's destruction: nothing may keep pointing at it afterwards.
void ReleaseCommands(MainWindow& mainWindow);

// The paused flag: the check mark of "P&ause".
bool IsPauseChecked(const MainWindow& mainWindow);

// Before each display of the menu.
void UpdateMenuChecks(MainWindow& mainWindow);

// The commands of the items.
void ResetTime(MainWindow& mainWindow);
void ToggleParametersDialog(MainWindow& mainWindow);
void TogglePause(MainWindow& mainWindow);
void ToggleMainWindow(MainWindow& mainWindow);
void ExitProgram(MainWindow& mainWindow);
