/*
 * Gathers an open file's bytes chunk by chunk, stopping at its end, at an error or once past the
 * limit.
 */
#include "store/file_start.h"

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

FileError ReadFileStart(FileSystem& files, FileId file, std::string& content, BusyWait* wait) {
  content.clear();
  std::string buffer(kReadChunk, '\0');
  // With < a file of exactly 1048576 bytes would look the same as a larger one.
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
