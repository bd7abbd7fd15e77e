#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

// Whole files as bytes, for tests that check what a program left on disk.
// A file that cannot be read reads as no bytes.
std::string ReadBytes(const std::filesystem::path& path);
[[nodiscard]] bool WriteBytes(const std::filesystem::path& path, const std::string& bytes);
bool FileExists(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// Every entry below the folder, as UTF-8 paths relative to it, so a stray
// temporary file shows up.
std::set<std::string> ListTree(const std::filesystem::path& folder);
// Takes the write permission away from everyone.
void MakeReadOnly(const std::filesystem::path& path);
// Sets the time a file was last written, in seconds since 1970.
bool SetModified(const std::filesystem::path& path, std::int64_t seconds);
// The value of the first line `key=value` in a settings text, up to the end of
// its line; "<missing>" when no line has the key.
std::string ValueIn(const std::string& text, const std::string& key);
