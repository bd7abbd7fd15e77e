#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/ini_text.h"

// One section of an INI file, opened to read or to write. Reading takes the
// whole file once; writing collects the values and Commit replaces the file
// in one step, keeping every line it does not set.
class IniFile {
 public:
  IniFile(std::string path, std::string section, bool write,
          FileSystem& files = NativeFileSystem());

  // Read: the stored value, or current when the key is missing.
  // Write: stores current and returns it.
  std::int32_t ExchangeInt(const char* key, std::int32_t current);
  // A flag reads true for any stored integer but 0 and is written "1" or "0".
  bool ExchangeFlag(const char* key, bool current);

  // Write direction only: false when the file could not be replaced (it is
  // then left as it was), also when the new file would be larger than the
  // reader takes. Nothing is written without this call.
  bool Commit();

 private:
  std::string path_;
  std::string section_;
  bool write_;
  FileSystem& files_;
  std::string text_;               // read direction: the file as 8-bit text
  std::vector<IniEntry> entries_;  // write direction: the values to store
};
