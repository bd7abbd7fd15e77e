#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The few file operations a save is made of, one call each, so the save
// itself is plain portable code that a test can run against a file system
// failing at any chosen call. Paths are UTF-8; the Windows body also takes
// unpaired surrogates in them (WTF-8), so every UTF-16 name can be named.

enum class FileError {
  None,
  Missing,  // no such file or folder
  Exists,   // the name is taken
  Busy,     // held for the moment (Windows: a sharing or lock violation)
  Denied,   // refused access: for good, or while a scanner holds the file (BusyWait)
  Full,     // no room on the disk
  Failed,   // anything else
};

enum class OpenMode {
  Read,       // shared with every other opener
  ReadAlone,  // only if nobody else has it open (Windows); plain read elsewhere
  ReadWrite,  // an existing file, shared for reading only
  CreateNew,  // a new file, not shared; fails with Exists when the name is taken
};

using FileId = std::intptr_t;

struct FileStatus {
  bool regular = false;       // a plain file (links followed), not a folder or device
  bool readOnly = false;      // the read-only attribute, or no write bit at all
  std::uint32_t kept = 0;     // attributes a replaced file must keep (Windows: hidden, system)
  std::int64_t modified = 0;  // seconds, in the clock of Now()
};

struct TempFileEntry {
  std::string path;
  std::string name;
};

class FileSystem {
 public:
  virtual FileError Open(const std::string& path, OpenMode mode, FileId& file) = 0;
  // got is 0 at the end of the file.
  virtual FileError Read(FileId file, char* buffer, std::size_t size, std::size_t& got) = 0;
  // All of data, at the offset.
  virtual FileError Write(FileId file, std::uint64_t offset, std::string_view data) = 0;
  virtual FileError Truncate(FileId file, std::uint64_t size) = 0;
  // To the disk, not only to the system's cache.
  virtual FileError Flush(FileId file) = 0;
  // The id is gone whatever the result.
  virtual FileError Close(FileId file) = 0;
  // Links followed; Missing when nothing is there.
  virtual FileError Status(const std::string& path, FileStatus& status) = 0;
  // The file a link leads to, or the path itself when it is no link (or
  // names nothing yet); Failed for a link to nothing.
  virtual FileError FinalPath(const std::string& path, std::string& final) = 0;
  // Whether from could take the place of the existing target (Windows: the
  // rights to write and to delete it), so that no new file is made that
  // could not take it.
  virtual FileError CheckReplaceable(const std::string& target) = 0;
  // from takes the place of the existing to, keeping to's rights and mode,
  // so that to names the old file or the new one at every moment. On
  // failure either both names are as they were, or to is gone and from
  // still holds the new file (Windows documents that outcome).
  virtual FileError Replace(const std::string& from, const std::string& to) = 0;
  // from takes a name that is free.
  virtual FileError Rename(const std::string& from, const std::string& to) = 0;
  virtual FileError Remove(const std::string& path) = 0;
  // Gives the file back the kept attributes it has lost.
  virtual FileError RestoreAttributes(const std::string& path, std::uint32_t kept) = 0;
  // The plain files beside target whose names start with target's name and a
  // dot and end in ".tmp".
  virtual std::vector<TempFileEntry> TempFilesBeside(const std::string& target) = 0;
  virtual std::int64_t Now() = 0;
  virtual std::uint32_t ProcessId() = 0;
  virtual void Pause(int milliseconds) = 0;

 protected:
  ~FileSystem() = default;
};

// The system's own, for the platform the program is built for.
FileSystem& NativeFileSystem();

// How the Windows body puts a new file in the old one's place: Windows' own
// ReplaceFileW (Replace), or one rename over the old file where Wine runs (Wine's
// replace is not atomic). The system decides, unless a test chooses; the
// other bodies have one way only and ignore the choice.
enum class ReplaceWay { BySystem, Replace, Rename };
void ChooseReplaceWay(ReplaceWay way);
