#pragma once

#include <string>

struct MainWindow;

// Set until the first show of the main window has filled the dialog.
extern bool FirstShow;

// The main window's show handler: the first time only, it connects the
// dialog to ApplyParameters, reads the settings file beside the executable,
// fills the dialog from the settings and applies them once.
void PopulateParameters(MainWindow& mainWindow);
// The same with the settings file given.
void PopulateParameters(MainWindow& mainWindow, const std::string& iniPath);
