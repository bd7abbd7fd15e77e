#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/time.h>
#endif

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it.
// Its name has Cyrillic letters so every path test also covers non-ANSI names.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
      const std::string name = "nolu-store-\xD0\xBD\xD0\xBE\xD0\xBB\xD1\x83-" +
                               std::to_string(seed()) + "-" + std::to_string(stamp);
      path_ = fs::temp_directory_path() / fs::u8path(name);
      if (fs::create_directory(path_)) return;
    }
    throw std::runtime_error("no temp folder");
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code error;
    // Write permission back first, or a read-only entry would stay behind.
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
  }

  const fs::path& Path() const { return path_; }
  // The UTF-8 path of an entry, as the store takes it.
  std::string Utf8(const std::string& name) const { return (path_ / fs::u8path(name)).u8string(); }

 private:
  fs::path path_;
};

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.u8string());
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.u8string());
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path.u8string());
  return bytes;
}

// Every entry below the folder, so a stray temporary file shows up.
inline std::set<std::string> ListTree(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).u8string());
  return names;
}

inline void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// Sets the time a file was last written, in seconds since 1970.
inline bool SetModified(const fs::path& path, std::int64_t seconds) {
#ifdef _WIN32
  constexpr std::int64_t kUnitsPerSecond = 10000000;
  constexpr std::int64_t kFrom1601To1970 = 11644473600;
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ULARGE_INTEGER units{};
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
