#include "tests/support/temp_folder.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kNameAttempts = 100;

// The names in a folder, "." and ".." left out, with whether each is a folder.
std::vector<std::pair<std::string, bool>> Entries(const std::string& path) {
  std::vector<std::pair<std::string, bool>> entries;
  WIN32_FIND_DATAA entry{};
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..")
      entries.emplace_back(name, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return entries;
}

void RemoveTree(const std::string& path) {
  for (const auto& [name, isFolder] : Entries(path)) {
    const std::string child = path + "\\" + name;
    SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (isFolder) {
      RemoveTree(child);
    } else {
      DeleteFileA(child.c_str());
    }
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  for (unsigned attempt = 0;; ++attempt) {
    path_ = std::string(temp) + "nolu_test_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(GetTickCount()) + "_" + std::to_string(attempt);
    if (CreateDirectoryA(path_.c_str(), nullptr) || attempt > kNameAttempts) break;
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Listing() const {
  std::vector<std::string> names;
  for (const auto& entry : Entries(path_)) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const auto& name : names) listing += name + "\n";
  return listing;
}
