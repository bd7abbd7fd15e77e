#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reads and replacements. Paths are UTF-8; the Windows build opens
// them with the wide API in their long form (\\?\), so folder names outside the
// ANSI code page and paths beyond 260 characters work.

enum class FileReadResult { Read, Missing, Failed };

// A settings file is a few hundred bytes; anything beyond this is not read,
// so a stray huge file cannot exhaust a 32-bit process.
constexpr std::size_t kMaxReadFileSize = 32u * 1024u * 1024u;

// Missing: no file at the path (nor its folder). Failed: it exists but cannot
// be read whole (a directory, no permission, too large).
FileReadResult ReadWholeFile(const std::string& path, std::string& content);

// A virus scanner, the search indexer or a sync client may hold a file that was
// just written for a moment; the replacement then meets a sharing violation or
// access denied and is tried again after a pause, this many times in all.
struct BusyRetry {
  int tries = 10;
  void (*pause)(void* context) = nullptr;  // nullptr: 100 ms
  void* context = nullptr;
};

// Writes the content to a new file beside the target, flushes it to the disk
// and renames it over the target, so the target is either the old file or the
// new one, never a mix. The new file gets the old one's attributes and access
// rights first; a target that is a symbolic link is written through to the
// file it names. Temporary files of this naming that an earlier run left
// behind are removed first. When no new file can be made beside the target
// (a folder that refuses new files) but the target itself is writable, the
// content is written over it in place instead. Refuses a read-only target, a
// directory and a link to nothing. On failure the target is untouched and
// the new file removed.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        const BusyRetry& retry = BusyRetry{});
