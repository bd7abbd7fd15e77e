#pragma once
#include <string>

// Whole files as bytes, for tests that check what a program left on disk.
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
// The value of the first line `key=value` in a settings text, up to the end of
// its line; "<missing>" when no line has the key.
std::string ValueIn(const std::string& text, const std::string& key);
