#pragma once
#include <string>
#include <vector>

struct FolderEntry {
  std::string name;
  bool isFolder;
};

// What a folder holds, "." and ".." left out; nothing when it cannot be read.
std::vector<FolderEntry> FolderEntries(const std::string& folder);
