/*
 * Makes a uniquely named folder when constructed and deletes it with its contents when destroyed.
 * The constructor tries names until one is new and throws when its attempts run out, so a live
 * object has a folder that it made itself. Utf8 and File build paths below it in two encodings and
 * create nothing.
 */
#include "tests/support/portable/temp_folder.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;

}  // namespace

TempFolder::TempFolder(Name name) {
  const std::string start =
      name == kAsciiName ? "nolu_test_" : "nolu-\xD0\xBD\xD0\xBE\xD0\xBB\xD1\x83-";
  std::random_device seed;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() /
            fs::u8path(start + std::to_string(seed()) + "-" + std::to_string(stamp));
    std::error_code error;
    // create_directory answers false for a folder that already exists, so a name in use leads to
    // another attempt and not to a shared folder.
    if (fs::create_directory(path_, error)) return;
  }
  throw std::runtime_error("no temporary folder");
}

TempFolder::~TempFolder() {
  // Errors are collected here and dropped, because an exception leaving a destructor would end the
  // test program.
  std::error_code error;
  // Write permission back first, or a read-only entry would stay behind.
  for (auto it = fs::recursive_directory_iterator(path_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  // The iterator visits what is inside the folder but not the folder itself.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
}

std::string TempFolder::Utf8(const std::string& name) const {
  return (path_ / fs::u8path(name)).u8string();
}

std::string TempFolder::File(const std::string& name) const { return (path_ / name).string(); }
