#pragma once
#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything
// in it, read-only entries included. Its name has Cyrillic letters unless the
// test asks for ASCII, so every path test also covers names outside the ANSI
// code page; a test that hands the path to the ANSI calls of Windows asks for
// ASCII, as those calls cannot reach such a name.
class TempFolder {
 public:
  enum Name { kNonAnsiName, kAsciiName };

  explicit TempFolder(Name name = kNonAnsiName);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The UTF-8 path of an entry, as the store takes it.
  std::string Utf8(const std::string& name) const;
  // The path of an entry in the narrow form of the Windows ANSI calls.
  std::string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};
