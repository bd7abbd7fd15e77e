#include "store/file_io.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace {

// Temporary names are tried with a counter until one is free; a folder that
// already holds this many strays is not worth writing into.
constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

#ifdef _WIN32

namespace {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      wide.data(), length);
  return wide;
}

// std::to_wstring would format through swprintf, which costs the executable
// more than the rest of this file.
std::wstring WideNumber(unsigned long value) {
  const std::string digits = std::to_string(value);
  return std::wstring(digits.begin(), digits.end());
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    const bool closed = !IsValid() || CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk =
        static_cast<DWORD>(content.size() < kReadChunk ? content.size() : kReadChunk);
    DWORD written = 0;
    if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  const std::wstring widePath = Widen(path);
  if (widePath.empty()) return FileReadResult::Failed;
  FileHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) {
    const DWORD error = GetLastError();
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
               ? FileReadResult::Missing
               : FileReadResult::Failed;
  }
  LARGE_INTEGER size{};
  if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.Get(), &size) ||
      size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > kMaxReadFileSize) {
    return FileReadResult::Failed;
  }
  std::string buffer(kReadChunk, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      content.clear();
      return FileReadResult::Failed;
    }
    if (got == 0) break;
    content.append(buffer, 0, got);
    if (content.size() > kMaxReadFileSize) {
      content.clear();
      return FileReadResult::Failed;
    }
  }
  return FileReadResult::Read;
}

bool ReplaceFileContent(const std::string& path, std::string_view content) {
  const std::wstring target = Widen(path);
  if (target.empty()) return false;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  } else if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
    // MoveFileExW would refuse these as well; checked first so that nothing
    // is written for a file the user protected.
    return false;
  }

  std::wstring temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  const std::wstring stem = target + L"." + WideNumber(GetCurrentProcessId()) + L"-";
  for (int attempt = 0; attempt < kTempNameAttempts && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp = stem + WideNumber(static_cast<unsigned long>(attempt)) + L".tmp";
    handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
  }
  if (handle == INVALID_HANDLE_VALUE) return false;

  FileHandle file(handle);
  const bool written = WriteAll(file.Get(), content) && FlushFileBuffers(file.Get());
  const bool closed = file.Close();
  if (written && closed &&
      MoveFileExW(temp.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temp.c_str());
  return false;
}

#else  // POSIX

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }
  bool IsValid() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  bool Close() {
    const bool closed = fd_ < 0 || close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename itself reaches the disk only when the folder is flushed too.
void FlushFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_CLOEXEC));
  if (dir.IsValid()) fsync(dir.Get());
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.IsValid()) {
    return (errno == ENOENT || errno == ENOTDIR) ? FileReadResult::Missing : FileReadResult::Failed;
  }
  // Only a regular file: a directory fails to read, a FIFO would block.
  struct stat status {};
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
      static_cast<std::uint64_t>(status.st_size) > kMaxReadFileSize) {
    return FileReadResult::Failed;
  }
  std::string buffer(kReadChunk, '\0');
  for (;;) {
    const ssize_t got = read(file.Get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      content.clear();
      return FileReadResult::Failed;
    }
    if (got == 0) break;
    content.append(buffer, 0, static_cast<std::size_t>(got));
    if (content.size() > kMaxReadFileSize) {
      content.clear();
      return FileReadResult::Failed;
    }
  }
  return FileReadResult::Read;
}

bool ReplaceFileContent(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return false;
  // rename() ignores the target's own permissions, and root ignores them
  // everywhere, so a read-only file is refused here, as Windows refuses it.
  if (exists && (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0)) return false;

  std::string temp;
  int fd = -1;
  const std::string stem = path + "." + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
    temp = stem + std::to_string(attempt) + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  FileDescriptor file(fd);
  // The new file keeps the permissions of the one it replaces.
  const bool written = (!exists || fchmod(file.Get(), status.st_mode & 07777) == 0) &&
                       WriteAll(file.Get(), content) && fsync(file.Get()) == 0;
  const bool closed = file.Close();
  if (written && closed && rename(temp.c_str(), path.c_str()) == 0) {
    FlushFolderOf(path);
    return true;
  }
  unlink(temp.c_str());
  return false;
}

#endif
