#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "store/file_io.h"
#include "store/temp_name.h"

namespace {

// Temporary names are tried with a counter until one is free; a folder that
// already holds this many is not worth writing into.
constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunk = 64 * 1024;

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

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The rename itself reaches the disk only when the folder is flushed too.
void FlushFolderOf(const std::string& path) {
  FileDescriptor dir(open(FolderOf(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (dir.IsValid()) fsync(dir.Get());
}

// A link is written through to the file it names; a link to nothing is not
// written at all, so that it stays.
std::optional<std::string> FinalPath(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string final(resolved);
  std::free(resolved);
  return final;
}

bool IsRunning(std::uint32_t processId) {
  // This process makes one replacement at a time: a stray with its id was
  // left by an earlier process that had the same id.
  if (processId == 0 || processId > INT_MAX || static_cast<pid_t>(processId) == getpid())
    return false;
  return kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

// Temporary files of ours beside the target that a killed run left behind. A
// running process's file may be its write in progress, and stays.
void RemoveStrays(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.rfind('/') + 1);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::optional<std::uint32_t> process =
        TempFileProcess<char>(entry->d_name, std::string_view(name));
    if (!process || IsRunning(*process)) continue;
    const std::string stray = folder + entry->d_name;
    struct stat status {};
    if (lstat(stray.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(stray.c_str());
  }
  closedir(dir);
}

// Not atomic, so only where no new file can be made: the whole content is
// ready before the first byte is written.
bool RewriteInPlace(const std::string& target, std::string_view content) {
  FileDescriptor file(open(target.c_str(), O_WRONLY | O_CLOEXEC));
  return file.IsValid() && WriteAll(file.Get(), content) &&
         ftruncate(file.Get(), static_cast<off_t>(content.size())) == 0 && fsync(file.Get()) == 0 &&
         file.Close();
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

// A file held open elsewhere never stops a rename here, so nothing is retried.
bool ReplaceFileContent(const std::string& path, std::string_view content, const BusyRetry&) {
  if (path.empty()) return false;
  const std::optional<std::string> final = FinalPath(path);
  if (!final) return false;
  const std::string& target = *final;
  struct stat status {};
  const bool exists = stat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return false;
  // rename() ignores the target's own permissions, and root ignores them
  // everywhere, so a read-only file is refused here, as Windows refuses it.
  if (exists && (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0)) return false;
  RemoveStrays(target);

  std::string temp;
  int fd = -1;
  int error = 0;
  for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
    temp = TempFileName<char>(target, static_cast<std::uint32_t>(getpid()), attempt);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = errno;
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) {
    // A full disk would fail the rewrite halfway as well.
    const bool diskFull = error == ENOSPC || error == EDQUOT;
    return exists && !diskFull && RewriteInPlace(target, content);
  }

  FileDescriptor file(fd);
  // The new file keeps the permissions of the one it replaces.
  const bool written = (!exists || fchmod(file.Get(), status.st_mode & 07777) == 0) &&
                       WriteAll(file.Get(), content) && fsync(file.Get()) == 0;
  const bool closed = file.Close();
  if (written && closed && rename(temp.c_str(), target.c_str()) == 0) {
    FlushFolderOf(target);
    return true;
  }
  unlink(temp.c_str());
  return false;
}

#endif
