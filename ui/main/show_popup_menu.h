#pragma once

#include "ui/kit/menu_owner.h"

struct MainWindow;

// Shows the menu with its top-left corner at the screen point, with the main
// window as its visible foreground owner, and returns once it has closed and
// the chosen command (if any) has run with the window back in its old state.
// `focus` says whether the menu's owner must take the keyboard focus (a
// click, here or on the tray icon) or the keys already come to the bar (the
// keyboard opened the menu).
void ShowPopupMenu(MainWindow& mainWindow, int x, int y, kit::OwnerFocus focus);
