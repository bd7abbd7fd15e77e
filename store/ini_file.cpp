#include "store/ini_file.h"

#include <optional>
#include <utility>

#include "core/fixed_text.h"
#include "store/file_io.h"
#include "store/ini_encoding.h"
#include "store/stray_files.h"

namespace {

// A missing file whose whole new copy a save left beside it is that copy.
FileReadResult ReadSettingsFile(const std::string& path, std::string& bytes, BusyWait& wait) {
  const FileReadResult read = ReadWholeFile(path, bytes, wait);
  if (read != FileReadResult::Missing || !PutBackWholeCopy(wait, path)) return read;
  return ReadWholeFile(path, bytes, wait);
}

}  // namespace

IniFile::IniFile(std::string path, std::string section, bool write, FileSystem& files)
    : path_(std::move(path)), section_(std::move(section)), write_(write), files_(files) {
  // An unreadable file reads like a missing one: every value stays.
  std::string bytes;
  BusyWait wait(files_);
  if (!write_ && ReadSettingsFile(path_, bytes, wait) == FileReadResult::Read)
    text_ = DecodeIniFile(std::move(bytes)).text;
}

std::int32_t IniFile::ExchangeInt(const char* key, std::int32_t current) {
  if (write_) {
    char digits[16];  // "-2147483648" at the most
    FixedText(digits, sizeof digits).AddNumber(current);
    entries_.push_back(IniEntry{key, digits});
    return current;
  }
  return ReadIniInt(text_, section_, key).value_or(current);
}

bool IniFile::ExchangeFlag(const char* key, bool current) {
  if (write_) {
    entries_.push_back(IniEntry{key, current ? "1" : "0"});
    return current;
  }
  const std::optional<std::int32_t> stored = ReadIniInt(text_, section_, key);
  return stored ? *stored != 0 : current;
}

bool IniFile::Commit() {
  if (!write_) return false;
  std::string old;
  // The read and the replacement wait out a busy file together.
  BusyWait wait(files_);
  // A file that exists but cannot be read is not rewritten: its other lines
  // would be lost.
  if (ReadSettingsFile(path_, old, wait) == FileReadResult::Failed) return false;
  // The file keeps its encoding, mark included.
  IniFileText file = DecodeIniFile(std::move(old));
  file.text = SetIniValues(file.text, section_, entries_);
  const std::optional<std::string> bytes = EncodeIniFile(file);
  // ReplaceFileContent writes nothing the reader would refuse: the next
  // start would show the defaults, and its own changes could never be saved.
  return bytes && ReplaceFileContent(path_, *bytes, wait);
}
