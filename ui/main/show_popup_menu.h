#pragma once

struct MainWindow;

// Shows the menu with its top-left corner at the screen point, with the main
// window as its visible foreground owner, and returns once it has closed and
// the chosen command (if any) has run with the window back in its old state.
void ShowPopupMenu(MainWindow& mainWindow, int x, int y);
