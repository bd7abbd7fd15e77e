#pragma once

#include <string>

#include "store/settings_window.h"

// write=false reads the file into ExerciseSettings and the window; write=true
// writes them. The path is UTF-8; the Windows build opens it with the wide API.
// Failures are silent: a file that cannot be written is left as it was.
void ExchangeSettingsFile(bool write, const std::string& iniPath, SettingsWindow& window);
