#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/file_system.h"

// Whole-file reads and replacements, made of the calls of a FileSystem (the
// system's own unless a test gives another). Paths are UTF-8 (WTF-8 on
// Windows, for names with unpaired surrogates); the Windows build opens them
// with the wide API in their long form (\\?\), so folder names outside the
// ANSI code page and paths beyond 260 characters work.

enum class FileReadResult { Read, Missing, Failed };

// A settings file is a few hundred bytes and a hand-edited one a few
// kilobytes; one beyond this is not read, and nothing this large is written,
// so that every file written can be read again.
constexpr std::size_t kMaxFileSize = 1024u * 1024u;

// A virus scanner, the search indexer, a sync client or a backup may hold the
// file or its folder for a moment: every step of a read or a save that meets
// a sharing violation or access denied is tried again after a pause, each
// pause longer than the one before, for this long in all.
constexpr int kBusyWaitMs = 3000;

// The pauses of one read or save, shared by all its steps: a file held for a
// moment costs at most kBusyWaitMs in all, however many steps meet it.
class BusyWait {
 public:
  explicit BusyWait(FileSystem& files) : files_(files) {}

  FileSystem& Files() const { return files_; }

  template <typename Step>
  FileError Retrying(Step step) {
    FileError error = step();
    while (PausedAfter(error)) error = step();
    return error;
  }

 private:
  // Whether the step is to be tried again: it met a busy file and time is
  // left, and the pause is over. Out of line, so each step's loop is small.
  bool PausedAfter(FileError error);

  static constexpr int kFirstPauseMs = 10;
  static constexpr int kLongestPauseMs = 500;
  FileSystem& files_;
  int waited_ = 0;
  int next_ = kFirstPauseMs;
};

// Up to kMaxFileSize + 1 bytes from the start of an open file, so that a
// larger one is seen to be larger. With a wait, each read waits out a busy file.
FileError ReadFileStart(FileSystem& files, FileId file, std::string& content, BusyWait* wait);

// Missing: no file at the path (nor its folder). Failed: it exists but cannot
// be read whole (a directory, no permission, larger than kMaxFileSize).
FileReadResult ReadWholeFile(const std::string& path, std::string& content, BusyWait& wait);
inline FileReadResult ReadWholeFile(const std::string& path, std::string& content,
                                    FileSystem& files = NativeFileSystem()) {
  BusyWait wait(files);
  return ReadWholeFile(path, content, wait);
}

// Writes the content to a new file beside the target, flushes it to the disk
// and puts it in the target's place (Windows: ReplaceFileW, which keeps the
// old file's access rights, encryption, compression and streams; the hidden
// and system attributes are given back if lost), so the target is either the
// old file or the new one, never a mix. A target that is a symbolic link is
// written through to the file it names. When no new file can be made beside
// the target, or it cannot take the target's place (rights that allow
// writing but not deleting), the content is written over the target in place;
// if that fails midway the old bytes are written back. A new file that did not
// take the target's place is removed. Strays of earlier saves are removed
// first (stray_files.h). Refuses a read-only target, a directory, a link to
// nothing and content larger than kMaxFileSize.
bool ReplaceFileContent(const std::string& path, std::string_view content, BusyWait& wait);
inline bool ReplaceFileContent(const std::string& path, std::string_view content,
                               FileSystem& files = NativeFileSystem()) {
  BusyWait wait(files);
  return ReplaceFileContent(path, content, wait);
}
