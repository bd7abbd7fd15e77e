/*
 * Makes a folder with a name of its own in the constructor and deletes its whole tree in the
 * destructor.
 */
#include "tests/support/temp_folder.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "tests/support/folder_entries.h"

namespace {

constexpr unsigned kNameAttempts = 100;

void RemoveTree(const std::string& path) {
  for (const FolderEntry& entry : FolderEntries(path)) {
    const std::string child = path + "\\" + entry.name;
    // Windows refuses to delete a read-only file, so the attribute is cleared first.
    SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (entry.isFolder) {
      RemoveTree(child);
    } else {
      DeleteFileA(child.c_str());
    }
  }
  // Only an empty folder can be removed, so this comes after its entries.
  RemoveDirectoryA(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  for (unsigned attempt = 0;; ++attempt) {
    // The process id keeps test programs running side by side apart; the attempt number gives a
    // new name when one is taken within the same tick count.
    path_ = std::string(temp) + "nolu_test_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(GetTickCount()) + "_" + std::to_string(attempt);
    if (CreateDirectoryA(path_.c_str(), nullptr) || attempt > kNameAttempts) break;
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Listing() const {
  std::vector<std::string> names;
  for (const FolderEntry& entry : FolderEntries(path_)) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const auto& name : names) listing += name + "\n";
  return listing;
}
