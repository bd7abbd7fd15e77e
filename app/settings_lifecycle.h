#pragma once

struct MainWindow;

// Writes the settings file, once per run: the close request, the end of
// the session and a close of the application window all lead here, and
// whichever comes first writes. Reading is PopulateParameters' part, at the
// bar's first show.
void SaveSettingsOnce(MainWindow& mainWindow);
