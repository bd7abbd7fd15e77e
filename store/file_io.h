#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reads and replacements. Paths are UTF-8; the Windows build opens
// them with the wide API, so folder names outside the ANSI code page work.

enum class FileReadResult { Read, Missing, Failed };

// A settings file is a few hundred bytes; anything beyond this is not read,
// so a stray huge file cannot exhaust a 32-bit process.
constexpr std::size_t kMaxReadFileSize = 32u * 1024u * 1024u;

// Missing: no file at the path (nor its folder). Failed: it exists but cannot
// be read whole (a directory, no permission, too large).
FileReadResult ReadWholeFile(const std::string& path, std::string& content);

// Writes the content to a new file beside the target, flushes it to the disk
// and renames it over the target, so the target is either the old file or the
// new one, never a mix. Refuses a read-only target and a directory. On failure
// the target is untouched and the new file removed.
bool ReplaceFileContent(const std::string& path, std::string_view content);
