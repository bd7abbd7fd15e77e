#pragma once
#include <string>

// A fresh folder under the temporary directory, removed with everything in it,
// read-only files and folders included.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + "\\" + name; }
  // The names in the folder, sorted, one per line.
  std::string Listing() const;

 private:
  std::string path_;
};
