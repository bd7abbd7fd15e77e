#pragma once

#include <string>

// "nolu.ini" in the executable's directory, as UTF-8.
std::string SettingsFilePath();
