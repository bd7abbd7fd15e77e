#pragma once

#include <cstddef>
#include <string>

#include "store/busy_wait.h"
#include "store/file_system.h"

// A settings file is a few hundred bytes and a hand-edited one a few
// kilobytes; one beyond this is not read, and nothing this large is written,
// so that every file written can be read again.
constexpr std::size_t kMaxFileSize = 1024u * 1024u;

// Up to kMaxFileSize + 1 bytes from the start of an open file, so that a
// larger one is seen to be larger. With a wait, each read waits out a held file.
FileError ReadFileStart(FileSystem& files, FileId file, std::string& content, BusyWait* wait);
