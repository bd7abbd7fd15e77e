#include "store/file_io.h"

#include <string>

#include "store/file_start.h"
#include "store/open_file.h"
#include "store/stray_files.h"
#include "store/temp_name.h"

namespace {

// Temporary names are tried with a counter until one is free; a folder that
// already holds this many is not worth writing into.
constexpr int kTempNameAttempts = 100;

FileError WriteWhole(FileSystem& files, BusyWait& wait, FileId file, std::string_view content) {
  FileError error = wait.Retrying([&] { return files.Write(file, 0, content); });
  if (error == FileError::None)
    error = wait.Retrying([&] { return files.Truncate(file, content.size()); });
  if (error == FileError::None) error = wait.Retrying([&] { return files.Flush(file); });
  return error;
}

void RemoveNewFile(FileSystem& files, BusyWait& wait, const std::string& temp) {
  wait.RetryingNameChange([&] { return files.Remove(temp); });
}

// Not atomic, so only where no new file can take the target's place. The
// file's own bytes are read through the same handle first: if the new ones
// fail midway, the old ones go back.
bool RewriteInPlace(FileSystem& files, BusyWait& wait, const std::string& target,
                    std::string_view content) {
  OpenFile file(files);
  if (wait.Retrying([&] { return file.Open(target, OpenMode::ReadWrite); }) != FileError::None)
    return false;
  std::string old;
  if (ReadFileStart(files, file.Id(), old, &wait) != FileError::None || old.size() > kMaxFileSize)
    return false;
  if (WriteWhole(files, wait, file.Id(), content) == FileError::None)
    return file.Close() == FileError::None;
  WriteWhole(files, wait, file.Id(), old);
  return false;
}

// The new file, written whole and flushed; empty when none could be made or
// written, and then nothing of it is left.
std::string WriteTempFile(FileSystem& files, BusyWait& wait, const std::string& target,
                          std::string_view content) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string temp = TempFileName(target, files.ProcessId(), attempt, content);
    OpenFile file(files);
    const FileError opened = wait.Retrying([&] { return file.Open(temp, OpenMode::CreateNew); });
    if (opened == FileError::Exists) continue;
    if (opened != FileError::None) return {};
    const FileError written = WriteWhole(files, wait, file.Id(), content);
    const FileError closed = file.Close();
    if (written == FileError::None && closed == FileError::None) return temp;
    RemoveNewFile(files, wait, temp);
    return {};
  }
  return {};
}

enum class Swap { Done, Refused, NewFileKept };

// The new file takes the old one's place, or the free name when there was
// none (old is null). A replacement that fails after the old file is gone
// leaves the new one the only whole copy: it takes the free name, or stays
// where it is if even that fails.
Swap SwapIn(FileSystem& files, BusyWait& wait, const std::string& temp, const std::string& target,
            const FileStatus* old) {
  if (old) {
    if (wait.RetryingNameChange([&] { return files.Replace(temp, target); }) == FileError::None) {
      files.RestoreAttributes(target, old->kept);
      return Swap::Done;
    }
    // A rename to a taken name fails on Windows and elsewhere puts the new
    // file in place in one step, so it is tried also when it is not known
    // whether the old file is still there.
    FileStatus status;
    if (wait.Retrying([&] { return files.Status(target, status); }) == FileError::None)
      return Swap::Refused;
  }
  if (wait.RetryingNameChange([&] { return files.Rename(temp, target); }) == FileError::None) {
    if (old) files.RestoreAttributes(target, old->kept);
    return Swap::Done;
  }
  return old ? Swap::NewFileKept : Swap::Refused;
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content, BusyWait& wait) {
  content.clear();
  FileSystem& files = wait.Files();
  FileStatus status;
  const FileError found = wait.Retrying([&] { return files.Status(path, status); });
  if (found == FileError::Missing) return FileReadResult::Missing;
  if (found != FileError::None || !status.regular) return FileReadResult::Failed;
  OpenFile file(files);
  const FileError opened = wait.Retrying([&] { return file.Open(path, OpenMode::Read); });
  if (opened == FileError::Missing) return FileReadResult::Missing;
  if (opened != FileError::None) return FileReadResult::Failed;
  const FileError read = ReadFileStart(files, file.Id(), content, &wait);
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
  if (wait.Retrying([&] { return files.FinalPath(path, target); }) != FileError::None) return false;
  FileStatus status;
  const FileError found = wait.Retrying([&] { return files.Status(target, status); });
  bool exists = found == FileError::None;
  if (!exists && found != FileError::Missing) return false;
  // Rename ignores the target's own read-only mark, and root ignores the
  // mode everywhere, so a read-only file is refused here, as Windows refuses it.
  if (exists && (!status.regular || status.readOnly)) return false;
  RemoveStrays(files, target, exists);

  // Rights that allow writing the file but not deleting it (shared and
  // managed folders) refuse the replacement: the file is written in place,
  // and no new file is made that could not take its place.
  const FileError replaceable =
      exists ? wait.Retrying([&] { return files.CheckReplaceable(target); }) : FileError::None;
  // A file gone since it was found is no file, and the save makes it: another
  // copy of the program probing for a link makes one for a moment.
  if (replaceable == FileError::Missing) exists = false;
  const bool mayReplace = replaceable == FileError::None || !exists;
  const std::string temp = mayReplace ? WriteTempFile(files, wait, target, content) : "";
  if (!temp.empty()) {
    switch (SwapIn(files, wait, temp, target, exists ? &status : nullptr)) {
      case Swap::Done:
        return true;
      case Swap::NewFileKept:
        return false;
      case Swap::Refused:
        // Refused, the old file still there: the new one goes and the old
        // one is written over.
        RemoveNewFile(files, wait, temp);
        break;
    }
  }
  return exists && RewriteInPlace(files, wait, target, content);
}
