/*
 * Reads, writes, lists and alters files for tests on Windows and elsewhere, with std::filesystem
 * paths so that names outside the ANSI code page work. Only setting the modification time needs a
 * separate branch for each platform. Most failures come back as a result, while ListTree and
 * MakeReadOnly throw.
 */
#include "tests/support/portable/file_bytes.h"

#include <fstream>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/time.h>
#endif

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  return bytes.str();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so an error that shows only then, such as a full disk,
  // reaches the returned state.
  file.close();
  return static_cast<bool>(file);
}

bool FileExists(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow a link, so a link whose target is gone still counts as
  // existing.
  return fs::exists(fs::symlink_status(path, error));
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::set<std::string> ListTree(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).u8string());
  return names;
}

void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

bool SetModified(const fs::path& path, std::int64_t seconds) {
#ifdef _WIN32
  constexpr std::int64_t kUnitsPerSecond = 10000000;
  constexpr std::int64_t kFrom1601To1970 = 11644473600;
  // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder as well as a file.
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ULARGE_INTEGER units{};
  // A FILETIME counts units of 100 ns from 1601, so second 0 of 1970 becomes 116444736000000000.
  units.QuadPart = static_cast<ULONGLONG>((seconds + kFrom1601To1970) * kUnitsPerSecond);
  FILETIME time{units.LowPart, units.HighPart};
  const bool set = SetFileTime(file, nullptr, nullptr, &time) != 0;
  CloseHandle(file);
  return set;
#else
  const timeval times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  return utimes(path.c_str(), times) == 0;
#endif
}

std::string ValueIn(const std::string& text, const std::string& key) {
  const std::string marker = "\n" + key + "=";
  const std::size_t at = ("\n" + text).find(marker);
  if (at == std::string::npos) return "<missing>";
  const std::size_t start = at + marker.size() - 1;
  // On a last line without a line break the search gives npos, and npos minus start is still large
  // enough for substr to run to the end of the text.
  return text.substr(start, text.find_first_of("\r\n", start) - start);
}
