/*
 * Lists one folder, without descending, through the Win32 find functions.
 */
#include "measure/folder_entries.h"

#include <windows.h>

std::vector<FolderEntry> FolderEntries(const std::string& folder) {
  std::vector<FolderEntry> entries;
  // A root such as "C:\" already ends in a separator and becomes "C:\*"; "C:\a" becomes "C:\a\*".
  const bool hasSeparator = !folder.empty() && folder.back() == '\\';
  WIN32_FIND_DATAA entry{};
  HANDLE find = FindFirstFileA((folder + (hasSeparator ? "*" : "\\*")).c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..")
      entries.push_back({name, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return entries;
}
