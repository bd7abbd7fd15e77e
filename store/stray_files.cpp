#include "store/stray_files.h"

#include <algorithm>
#include <optional>

#include "store/ascii_case.h"
#include "store/file_start.h"
#include "store/ini_encoding.h"
#include "store/open_file.h"
#include "store/settings_keys.h"
#include "store/temp_name.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Nothing a save writes is larger: a bigger file is not read to be judged.
constexpr std::size_t kLargestStray = kMaxFileSize;

// Whether text starts like word (all of it, or all of text when cut).
bool StartsAlike(std::string_view text, std::string_view word, bool cut) {
  if (cut && text.size() < word.size()) return StartsWithFolded(word, text);
  return StartsWithFolded(text, word);
}

bool IsInteger(std::string_view value, bool cut) {
  if (!value.empty() && value[0] == '-') value.remove_prefix(1);
  if (value.empty()) return cut;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "[Main]", whole or cut short.
bool IsHeader(std::string_view line, bool cut) {
  constexpr std::string_view section = kSettingsSection;
  if (line.empty()) return cut;
  if (line[0] != '[') return false;
  line.remove_prefix(1);
  if (line.size() <= section.size()) return cut && StartsWithFolded(section, line);
  return line.size() == section.size() + 1 && line.back() == ']' && StartsWithFolded(line, section);
}

// One line without its end; cut when the file ends inside it.
bool IsSaveLine(std::string_view line, bool cut) {
  if (IsHeader(line, cut)) return true;
  for (const SettingsKeyName& entry : kSettingsKeys) {
    const std::string_view key = entry.name;
    if (line.size() <= key.size()) {
      if (cut && StartsAlike(line, key, true)) return true;
      continue;
    }
    if (StartsAlike(line, key, false) && line[key.size()] == '=' &&
        IsInteger(line.substr(key.size() + 1), cut))
      return true;
  }
  return false;
}

}  // namespace

bool IsSaveText(std::string_view bytes) {
  const IniFileText file = DecodeIniFile(std::string(bytes));
  // A UTF-16 file cut inside a unit leaves its odd byte; a cut mark reads as 8-bit.
  std::string_view text = file.text;
  if (file.encoding == IniEncoding::Bytes && StartsAlike(text, kUtf8Mark, true))
    text.remove_prefix(std::min(text.size(), kUtf8Mark.size()));
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      // Cut short, possibly between CR and LF.
      std::string_view line = text;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return IsSaveLine(line, true);
    }
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsSaveLine(line, false)) return false;
    text.remove_prefix(end + 1);
  }
  return true;
}

namespace {

std::string_view NameOf(const std::string& target) {
  const std::size_t slash = target.find_last_of(
#ifdef _WIN32
      "/\\"
#else
      "/"
#endif
  );
  return std::string_view(target).substr(slash == std::string::npos ? 0 : slash + 1);
}

// The bytes of a plain file nobody else has open (opened alone), each read
// tried once: a file that is busy is not waited for. False when it cannot
// be had so, or is larger than a save writes.
bool ReadUnheld(FileSystem& files, const std::string& path, std::string& bytes) {
  OpenFile file(files);
  if (file.Open(path, OpenMode::ReadAlone) != FileError::None) return false;
  return ReadFileStart(files, file.Id(), bytes, nullptr) == FileError::None &&
         bytes.size() <= kLargestStray;
}

}  // namespace

void RemoveStrays(FileSystem& files, const std::string& target, bool targetThere) {
  const std::string_view name = NameOf(target);
  for (const TempFileEntry& entry : files.TempFilesBeside(target)) {
    const std::optional<TempFileForm> form = ParseTempFileName(entry.name, name);
    if (!form) continue;
    FileStatus status;
    if (files.Status(entry.path, status) != FileError::None || !status.regular) continue;
    const std::int64_t age = files.Now() - status.modified;
    if (age <= kStrayAgeSeconds) continue;
    std::string bytes;
    if (!ReadUnheld(files, entry.path, bytes)) continue;
    // A whole copy is the settings' only one while the target is missing.
    if (IsSaveText(bytes) || (targetThere && IsWholeAsNamed(*form, bytes)))
      files.Remove(entry.path);
  }
}

bool PutBackWholeCopy(BusyWait& wait, const std::string& target) {
  FileSystem& files = wait.Files();
  const std::string_view name = NameOf(target);
  const std::string* newest = nullptr;
  std::int64_t newestTime = 0;
  const std::vector<TempFileEntry> entries = files.TempFilesBeside(target);
  for (const TempFileEntry& entry : entries) {
    const std::optional<TempFileForm> form = ParseTempFileName(entry.name, name);
    FileStatus status;
    std::string bytes;
    if (!form || files.Status(entry.path, status) != FileError::None || !status.regular ||
        (newest && status.modified < newestTime) || !ReadUnheld(files, entry.path, bytes) ||
        !IsWholeAsNamed(*form, bytes))
      continue;
    newest = &entry.path;
    newestTime = status.modified;
  }
  return newest &&
         wait.RetryingNameChange([&] { return files.Rename(*newest, target); }) == FileError::None;
}
