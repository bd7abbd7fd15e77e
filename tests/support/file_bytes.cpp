/*
 * Reads and writes whole files in binary mode, asks the ANSI file attributes what a path is, and
 * picks values out of settings text; the functions share no state.
 */
#include "tests/support/file_bytes.h"

#include <windows.h>

#include <fstream>
#include <sstream>

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ValueIn(const std::string& text, const std::string& key) {
  const std::string marker = "\n" + key + "=";
  const std::size_t at = ("\n" + text).find(marker);
  if (at == std::string::npos) return "<missing>";
  // The search ran on the text with one newline put in front, so that a key on the first line
  // matches too; the minus 1 takes that shift back. For "a=5" and key "a", at is 0 and the marker
  // 3 long, so start is 2, the index of "5".
  const std::size_t start = at + marker.size() - 1;
  return text.substr(start, text.find_first_of("\r\n", start) - start);
}
