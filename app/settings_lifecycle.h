#pragma once

struct MainWindow;

// The first show of the bar window reads the settings file and applies it;
// every later show does nothing.
void LoadSettingsAtFirstShow(MainWindow& mainWindow);

// Writes the settings file, once per run: the close request, the end of
// the session and a close of the application window all lead here, and
// whichever comes first writes.
void SaveSettingsOnce(MainWindow& mainWindow);
