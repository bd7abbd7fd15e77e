#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "store/file_system.h"

namespace {

// Reads errno, so it must run before another system call can overwrite it.
FileError LastError() {
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
      return FileError::Missing;
    case EEXIST:
      return FileError::Exists;
    case ENOSPC:
    case EDQUOT:
      return FileError::Full;
    case EACCES:
    case EROFS:
      return FileError::Denied;
    default:
      // Nothing here is refused only for a moment: a file held open
      // elsewhere never stops a write or a rename.
      return FileError::Failed;
  }
}

FileError Result(bool done) { return done ? FileError::None : LastError(); }

// The slash stays, so a name can be appended directly: "/a/b.ini" gives "/a/".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// A descriptor this body opens and closes itself; one it hands out as a
// FileId is released to the caller's OpenFile.
class ScopedDescriptor {
 public:
  explicit ScopedDescriptor(int fd) : fd_(fd) {}
  ~ScopedDescriptor() {
    if (IsOpen()) close(fd_);
  }
  ScopedDescriptor(const ScopedDescriptor&) = delete;
  ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  // Leaves -1 behind, so the destructor does not close a descriptor that now belongs to the
  // caller.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The rename itself reaches the disk only when the folder is flushed too.
void FlushFolderOf(const std::string& path) {
  // By now the rename has happened, so a failure to open or flush the folder is not reported.
  const ScopedDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (folder.IsOpen()) fsync(folder.Get());
}

class PosixFileSystem final : public FileSystem {
 public:
  FileError Open(const std::string& path, OpenMode mode, FileId& file) override {
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::Read:
      case OpenMode::ReadAlone:
        // Not blocking, so a FIFO in the file's place cannot hold the program.
        flags |= O_RDONLY | O_NONBLOCK;
        break;
      case OpenMode::ReadWrite:
        flags |= O_RDWR | O_NONBLOCK;
        break;
      case OpenMode::CreateNew:
        // O_EXCL makes the test for the name and the creation one step, and a link already there
        // counts as taken, even one to nothing.
        flags |= O_WRONLY | O_CREAT | O_EXCL;
        break;
    }
    ScopedDescriptor fd(open(path.c_str(), flags, 0666));
    if (!fd.IsOpen()) return LastError();
    struct stat status = {};
    // Asked of the descriptor, not the path, so the file checked is the one opened. A folder also
    // opens for reading and is turned away here; the early return closes it.
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return FileError::Failed;
    file = fd.Release();
    return FileError::None;
  }

  FileError Read(FileId file, char* buffer, std::size_t size, std::size_t& got) override {
    for (;;) {
      const ssize_t read = ::read(static_cast<int>(file), buffer, size);
      // A signal came before any byte was read, so the same read is repeated.
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) return LastError();
      got = static_cast<std::size_t>(read);
      return FileError::None;
    }
  }

  FileError Write(FileId file, std::uint64_t offset, std::string_view data) override {
    // pwrite may take only part of the data, so data and offset move on together: of 100 bytes at
    // offset 10 with 60 written, 40 remain for offset 70.
    while (!data.empty()) {
      const ssize_t written =
          pwrite(static_cast<int>(file), data.data(), data.size(), static_cast<off_t>(offset));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return LastError();
      // Without this, a write that makes no progress would loop forever.
      if (written == 0) return FileError::Failed;
      data.remove_prefix(static_cast<std::size_t>(written));
      offset += static_cast<std::uint64_t>(written);
    }
    return FileError::None;
  }

  FileError Truncate(FileId file, std::uint64_t size) override {
    return Result(ftruncate(static_cast<int>(file), static_cast<off_t>(size)) == 0);
  }

  FileError Flush(FileId file) override { return Result(fsync(static_cast<int>(file)) == 0); }

  FileError Close(FileId file) override { return Result(close(static_cast<int>(file)) == 0); }

  FileError Status(const std::string& path, FileStatus& status) override {
    struct stat found = {};
    if (stat(path.c_str(), &found) != 0) return LastError();
    status.regular = S_ISREG(found.st_mode);
    // rename() ignores the target's own permissions, and root ignores them
    // everywhere, so the mode is looked at, not the right to write.
    status.readOnly = (found.st_mode & 0222) == 0;
    status.kept = 0;
    status.modified = static_cast<std::int64_t>(found.st_mtime);
    return FileError::None;
  }

  FileError FinalPath(const std::string& path, std::string& final) override {
    struct stat link = {};
    // A name that cannot be looked up is handed back unchanged, which lets a file not yet made
    // keep its path.
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      final = path;
      return FileError::None;
    }
    // Given a null buffer, realpath allocates the result itself, hence the free below. It fails
    // when the link's target is missing.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return FileError::Failed;
    final = resolved;
    std::free(resolved);
    return FileError::None;
  }

  // A folder that takes a new file lets it take the old one's place, so
  // only whether the old one is still there is told.
  FileError CheckReplaceable(const std::string& target) override {
    struct stat status = {};
    return Result(stat(target.c_str(), &status) == 0);
  }

  // The new file keeps the permissions of the one it replaces.
  FileError Replace(const std::string& from, const std::string& to) override {
    struct stat status = {};
    if (stat(to.c_str(), &status) != 0) return LastError();
    // Done before the rename, so the name never shows the new file with other permissions, and a
    // failure here leaves both names in place. The mask drops the file type bits: 0100640 becomes
    // 0640.
    if (chmod(from.c_str(), status.st_mode & 07777) != 0) return LastError();
    return Rename(from, to);
  }

  FileError Rename(const std::string& from, const std::string& to) override {
    if (rename(from.c_str(), to.c_str()) != 0) return LastError();
    FlushFolderOf(to);
    return FileError::None;
  }

  FileError Remove(const std::string& path) override { return Result(unlink(path.c_str()) == 0); }

  FileError RestoreAttributes(const std::string&, std::uint32_t) override {
    return FileError::None;
  }

  std::vector<TempFileEntry> TempFilesBeside(const std::string& target) override {
    std::vector<TempFileEntry> entries;
    const std::string folder = FolderOf(target);
    const std::string prefix = target.substr(folder.size()) + ".";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return entries;
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      // The length test keeps the prefix's dot from doubling as the dot of ".tmp": for a target
      // named "a", "a.tmp" is skipped and "a.1.tmp" passes.
      if (name.size() < prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
          name.compare(name.size() - 4, 4, ".tmp") != 0)
        continue;
      struct stat status = {};
      const std::string path = folder + name;
      // lstat does not follow links, so a link is left out, as is a file that vanished since the
      // folder was read.
      if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        entries.push_back(TempFileEntry{path, name});
    }
    closedir(dir);
    return entries;
  }

  std::int64_t Now() override { return static_cast<std::int64_t>(std::time(nullptr)); }

  std::uint32_t ProcessId() override { return static_cast<std::uint32_t>(getpid()); }

  void Pause(int milliseconds) override {
    timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep stores the time left in pause, so the next
    // round sleeps only the rest.
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
  }
};

}  // namespace

FileSystem& NativeFileSystem() {
  static PosixFileSystem files;
  return files;
}

void ChooseReplaceWay(ReplaceWay) {}

#endif
