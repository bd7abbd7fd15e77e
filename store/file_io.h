#pragma once

#include <string>
#include <string_view>

#include "store/busy_wait.h"
#include "store/file_system.h"

// Whole-file reads and replacements, made of the calls of a FileSystem (the
// system's own unless a test gives another). Paths are UTF-8 (WTF-8 on
// Windows, for names with unpaired surrogates); the Windows build opens them
// with the wide API in their long form (\\?\), so folder names outside the
// ANSI code page and paths beyond 260 characters work.

enum class FileReadResult { Read, Missing, Failed };

// Missing: no file at the path (nor its folder). Failed: it exists but cannot
// be read whole (a directory, no permission, larger than kMaxFileSize).
FileReadResult ReadWholeFile(const std::string& path, std::string& content, BusyWait& wait);
inline FileReadResult ReadWholeFile(const std::string& path, std::string& content,
                                    FileSystem& files = NativeFileSystem()) {
  BusyWait wait(files);
  return ReadWholeFile(path, content, wait);
}

// Writes the content to a new file beside the target, flushes it to the disk
// and puts it in the target's place in one step (FileSystem::Replace), so the
// target is either the old file or the new one, never a mix and never
// missing. A target that is a symbolic link is written through to the file it
// names. When no new file can be made beside the target, or it cannot take
// the target's place (rights that allow writing but not deleting), the
// content is written over the target in place; if that fails midway the old
// bytes are written back. A new file that did not take the target's place is
// removed while the target is there, and kept when a failed replacement took
// the target away, as it is then the one whole copy (PutBackWholeCopy gives
// it the name). A target that vanishes during the save is made anew. Strays
// of earlier saves are removed first (stray_files.h). Refuses a read-only
// target, a directory, a link to nothing and content larger than kMaxFileSize.
bool ReplaceFileContent(const std::string& path, std::string_view content, BusyWait& wait);
inline bool ReplaceFileContent(const std::string& path, std::string_view content,
                               FileSystem& files = NativeFileSystem()) {
  BusyWait wait(files);
  return ReplaceFileContent(path, content, wait);
}
