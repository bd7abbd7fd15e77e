#pragma once

#include <string>

// "nolu.ini" in the executable's directory, as UTF-8 that also carries
// unpaired surrogates (WTF-8, store/wtf8.h), as the store takes paths.
std::string SettingsFilePath();
