#include "store/file_io.h"

#include <algorithm>
#include <string>

#include "store/stray_files.h"
#include "store/temp_name.h"

namespace {

// Temporary names are tried with a counter until one is free; a folder that
// already holds this many is not worth writing into.
constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunk = 64 * 1024;

FileError WriteWhole(FileSystem& files, BusyWait& wait, FileId file, std::string_view content) {
  FileError error = wait.Retrying([&] { return files.Write(file, 0, content); });
  if (error == FileError::None) error = wait.Retrying([&] { return files.Truncate(file, content.size()); });
  if (error == FileError::None) error = wait.Retrying([&] { return files.Flush(file); });
  return error;
}

// Not atomic, so only where no new file can take the target's place. The
// file's own bytes are read through the same handle first: if the new ones
// fail midway, the old ones go back.
bool RewriteInPlace(FileSystem& files, BusyWait& wait, const std::string& target,
                    std::string_view content) {
  FileId file = -1;
  if (wait.Retrying([&] { return files.Open(target, OpenMode::ReadWrite, file); }) !=
      FileError::None)
    return false;
  std::string old;
  if (ReadFileStart(files, file, old, &wait) != FileError::None || old.size() > kMaxFileSize) {
    files.Close(file);
    return false;
  }
  if (WriteWhole(files, wait, file, content) == FileError::None)
    return files.Close(file) == FileError::None;
  WriteWhole(files, wait, file, old);
  files.Close(file);
  return false;
}

// The new file, written whole and flushed; empty when none could be made or
// written, and then nothing of it is left.
std::string WriteTempFile(FileSystem& files, BusyWait& wait, const std::string& target,
                          std::string_view content) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string temp = TempFileName<char>(target, files.ProcessId(), attempt);
    FileId file = -1;
    const FileError opened =
        wait.Retrying([&] { return files.Open(temp, OpenMode::CreateNew, file); });
    if (opened == FileError::Exists) continue;
    if (opened != FileError::None) return {};
    const FileError written = WriteWhole(files, wait, file, content);
    const FileError closed = files.Close(file);
    if (written == FileError::None && closed == FileError::None) return temp;
    wait.Retrying([&] { return files.Remove(temp); });
    return {};
  }
  return {};
}

}  // namespace

bool BusyWait::PausedAfter(FileError error) {
  if (error != FileError::Busy || waited_ >= kBusyWaitMs) return false;
  const int pause = std::min(next_, kBusyWaitMs - waited_);
  files_.Pause(pause);
  waited_ += pause;
  next_ = std::min(next_ * 2, kLongestPauseMs);
  return true;
}

FileError ReadFileStart(FileSystem& files, FileId file, std::string& content, BusyWait* wait) {
  content.clear();
  std::string buffer(kReadChunk, '\0');
  while (content.size() <= kMaxFileSize) {
    std::size_t got = 0;
    const auto read = [&] { return files.Read(file, buffer.data(), buffer.size(), got); };
    const FileError error = wait ? wait->Retrying(read) : read();
    if (error != FileError::None) return error;
    if (got == 0) return FileError::None;
    content.append(buffer.data(), got);
  }
  return FileError::None;
}

FileReadResult ReadWholeFile(const std::string& path, std::string& content, BusyWait& wait) {
  content.clear();
  FileSystem& files = wait.Files();
  FileStatus status;
  const FileError found = wait.Retrying([&] { return files.Status(path, status); });
  if (found == FileError::Missing) return FileReadResult::Missing;
  if (found != FileError::None || !status.regular) return FileReadResult::Failed;
  FileId file = -1;
  const FileError opened = wait.Retrying([&] { return files.Open(path, OpenMode::Read, file); });
  if (opened == FileError::Missing) return FileReadResult::Missing;
  if (opened != FileError::None) return FileReadResult::Failed;
  const FileError read = ReadFileStart(files, file, content, &wait);
  files.Close(file);
  if (read != FileError::None || content.size() > kMaxFileSize) {
    content.clear();
    return FileReadResult::Failed;
  }
  return FileReadResult::Read;
}

bool ReplaceFileContent(const std::string& path, std::string_view content, BusyWait& wait) {
  if (path.empty() || content.size() > kMaxFileSize) return false;
  FileSystem& files = wait.Files();
  std::string target;
  if (wait.Retrying([&] { return files.FinalPath(path, target); }) != FileError::None)
    return false;
  FileStatus status;
  const FileError found = wait.Retrying([&] { return files.Status(target, status); });
  const bool exists = found == FileError::None;
  if (!exists && found != FileError::Missing) return false;
  // Rename ignores the target's own read-only mark, and root ignores the
  // mode everywhere, so a read-only file is refused here, as Windows refuses it.
  if (exists && (!status.regular || status.readOnly)) return false;
  RemoveStrays(files, target);

  // Rights that allow writing the file but not deleting it (shared and
  // managed folders) refuse the replacement: the file is written in place,
  // and no new file is made that could not take its place.
  const bool replaceable =
      !exists ||
      wait.Retrying([&] { return files.CheckReplaceable(target); }) == FileError::None;
  const std::string temp = replaceable ? WriteTempFile(files, wait, target, content) : "";
  if (!temp.empty()) {
    if (!exists) {
      if (wait.Retrying([&] { return files.Rename(temp, target); }) == FileError::None) return true;
      wait.Retrying([&] { return files.Remove(temp); });
      return false;
    }
    if (wait.Retrying([&] { return files.Replace(temp, target); }) == FileError::None) {
      files.RestoreAttributes(target, status.kept);
      return true;
    }
    // Refused after all: the new file goes and the old one is written over.
    wait.Retrying([&] { return files.Remove(temp); });
  }
  return exists && RewriteInPlace(files, wait, target, content);
}
