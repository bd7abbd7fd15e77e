#ifdef _WIN32

#include <windows.h>

#include <string_view>
#include <utility>

#include "store/file_system.h"
#include "store/long_path.h"
#include "store/windows_file_error.h"
#include "store/windows_file_seams.h"
#include "store/wtf8.h"

namespace {

constexpr std::size_t kIoChunk = 64 * 1024;
// What a replaced file must not lose of its attributes.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// What SetFileAttributesW takes.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE;
constexpr std::uint32_t kFileTimeUnitsPerSecond = 10000000;

FileError LastError() { return FileErrorOfWindowsError(GetLastError()); }
FileError Result(BOOL done) { return done ? FileError::None : LastError(); }

std::wstring Widen(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  if (!ForEachUtf16Unit(text, [&](char16_t unit) { wide += static_cast<wchar_t>(unit); }))
    return {};
  return wide;
}

std::string Narrow(std::wstring_view text) { return Wtf8FromUnits(text); }

// The full path in its \\?\ form, so that no call is held to 260 characters;
// empty when the path is not WTF-8 or cannot be made full.
std::wstring LongPath(const std::string& path) {
  const std::wstring wide = Widen(path);
  if (wide.empty() || std::wstring_view(wide).substr(0, 4) == L"\\\\?\\") return wide;
  std::wstring full;
  full.resize(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return {};
    if (length < full.size()) {
      full.resize(length);
      return ExtendedLengthPath(full);
    }
    full.resize(length);
  }
}

WindowsFileFault windowsFileFault = nullptr;
ReplaceWay replaceWay = ReplaceWay::BySystem;

// Whether a test makes the step fail; its error is then the last one.
bool Faulted(WindowsFileStep step, const std::wstring& path) {
  const DWORD error = windowsFileFault ? windowsFileFault(step, path) : 0;
  if (error) SetLastError(error);
  return error != 0;
}

// Either sign alone: an option may hide the one, and Windows shows neither.
bool RunsUnderWine() {
  static const bool wine = WineExportSeen() || WineFilesSeen();
  return wine;
}

bool ReplacesByRename() {
  return replaceWay == ReplaceWay::BySystem ? RunsUnderWine() : replaceWay == ReplaceWay::Rename;
}

// A handle this body opens and closes itself; one it hands out as a FileId
// is released to the caller's OpenFile.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// Wine follows links everywhere and hides a link to nothing from its
// folder's listing, so to a Windows program the name looks free, and a
// rename would put a file in the link's place. Only a new file's creation
// sees the name taken (O_EXCL): tried with a file that goes when closed,
// also when the process is killed.
bool IsLinkToNothing(const std::wstring& path) {
  const ScopedHandle probe(CreateFileW(path.c_str(), DELETE, 0, nullptr, CREATE_NEW,
                                       FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return !probe.IsOpen() && GetLastError() == ERROR_FILE_EXISTS;
}

HANDLE HandleOf(FileId file) { return reinterpret_cast<HANDLE>(file); }

// A folder may let a user make files there but not remove them: the handle
// that made a file may rename or remove it, no other may, so the new file
// could never take the target's name nor go again. Such a file is removed at
// once, through the handle that made it.
bool RemovableByName(HANDLE made, const std::wstring& path) {
  const ScopedHandle other(CreateFileW(path.c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
  const bool refused = other.IsOpen() ? Faulted(WindowsFileStep::OpenToDelete, path)
                                      : GetLastError() == ERROR_ACCESS_DENIED;
  if (!refused) return true;
  FILE_DISPOSITION_INFO remove{};
  remove.DeleteFile = TRUE;
  SetFileInformationByHandle(made, FileDispositionInfo, &remove, sizeof remove);
  return false;
}

// Opening follows links, so what it tells is the final file's.
HANDLE OpenAttributes(const std::wstring& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::int64_t Seconds(const FILETIME& time) {
  ULARGE_INTEGER units{};
  units.LowPart = time.dwLowDateTime;
  units.HighPart = time.dwHighDateTime;
  return static_cast<std::int64_t>(units.QuadPart / kFileTimeUnitsPerSecond);
}

class WindowsFileSystem final : public FileSystem {
 public:
  FileError Open(const std::string& path, OpenMode mode, FileId& file) override {
    const std::wstring wide = LongPath(path);
    if (wide.empty()) return FileError::Failed;
    DWORD access = GENERIC_READ, share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
          disposition = OPEN_EXISTING;
    switch (mode) {
      case OpenMode::Read:
        break;
      case OpenMode::ReadAlone:
        share = 0;
        break;
      case OpenMode::ReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        share = FILE_SHARE_READ;
        break;
      case OpenMode::CreateNew:
        // The right to remove it is asked for at once, and only its removal
        // is shared, so that RemovableByName can ask as a rename would.
        access = GENERIC_WRITE | DELETE;
        share = FILE_SHARE_DELETE;
        disposition = CREATE_NEW;
        break;
    }
    ScopedHandle handle(CreateFileW(wide.c_str(), access, share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) return LastError();
    // Only a file on a disk: a device or a pipe could hold the program.
    if (GetFileType(handle.Get()) != FILE_TYPE_DISK) return FileError::Failed;
    // Refused for good, so that the save goes on in place at once.
    if (mode == OpenMode::CreateNew && !RemovableByName(handle.Get(), wide))
      return FileError::Denied;
    file = reinterpret_cast<FileId>(handle.Release());
    return FileError::None;
  }

  FileError Read(FileId file, char* buffer, std::size_t size, std::size_t& got) override {
    DWORD read = 0;
    const DWORD chunk = static_cast<DWORD>(size < kIoChunk ? size : kIoChunk);
    if (!ReadFile(HandleOf(file), buffer, chunk, &read, nullptr)) return LastError();
    got = read;
    return FileError::None;
  }

  FileError Write(FileId file, std::uint64_t offset, std::string_view data) override {
    while (!data.empty()) {
      const DWORD chunk = static_cast<DWORD>(data.size() < kIoChunk ? data.size() : kIoChunk);
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(offset >> 32u);
      DWORD written = 0;
      if (!WriteFile(HandleOf(file), data.data(), chunk, &written, &at)) return LastError();
      if (written == 0) return FileError::Failed;
      data.remove_prefix(written);
      offset += written;
    }
    return FileError::None;
  }

  FileError Truncate(FileId file, std::uint64_t size) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(HandleOf(file), at, nullptr, FILE_BEGIN)) return LastError();
    return Result(SetEndOfFile(HandleOf(file)));
  }

  FileError Flush(FileId file) override { return Result(FlushFileBuffers(HandleOf(file))); }

  FileError Close(FileId file) override { return Result(CloseHandle(HandleOf(file))); }

  FileError Status(const std::string& path, FileStatus& status) override {
    const std::wstring wide = LongPath(path);
    if (wide.empty()) return FileError::Failed;
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return LastError();
    const ScopedHandle file(OpenAttributes(wide));
    if (!file.IsOpen()) return LastError();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info)) return FileError::Failed;
    status.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    status.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    status.kept = info.dwFileAttributes & kKeptAttributes;
    status.modified = Seconds(info.ftLastWriteTime);
    return FileError::None;
  }

  FileError FinalPath(const std::string& path, std::string& final) override {
    const std::wstring wide = LongPath(path);
    if (wide.empty()) return FileError::Failed;
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
      const FileError error = LastError();
      if (error != FileError::Missing) return error;
      if (RunsUnderWine() && IsLinkToNothing(wide)) return FileError::Failed;
      final = Narrow(wide);
      return FileError::None;
    }
    // The name is there: a link that leads nowhere does not open.
    const ScopedHandle file(OpenAttributes(wide));
    if (!file.IsOpen()) {
      const FileError error = LastError();
      return error == FileError::Busy || error == FileError::Denied ? error : FileError::Failed;
    }
    std::wstring resolved;
    resolved.resize(MAX_PATH);
    for (;;) {
      const DWORD length = GetFinalPathNameByHandleW(
          file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
      if (length == 0 || length < resolved.size()) {
        resolved.resize(length);
        break;
      }
      resolved.resize(length);
    }
    final = Narrow(resolved.empty() ? wide : resolved);
    return FileError::None;
  }

  // ReplaceFileW opens the old file to read, write and delete it.
  FileError CheckReplaceable(const std::string& target) override {
    const std::wstring wide = LongPath(target);
    if (wide.empty()) return FileError::Failed;
    const ScopedHandle file(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsOpen() ? FileError::None : LastError();
  }

  // Windows' ReplaceFileW gives the new file the old one's attributes,
  // access rights, encryption, compression and streams, then renames it over
  // the old one; the new file's own rights, inherited from the folder, go.
  // Wine's moves the old file to a temporary name, deletes it and only then
  // moves the new one in, keeping nothing: a kill in between leaves no file
  // under the name, and two saves at once leave its empty temporary files.
  // There the new file is renamed over the old one instead: one rename(2),
  // which keeps what Wine's replace keeps and never leaves the name empty.
  FileError Replace(const std::string& from, const std::string& to) override {
    const std::wstring source = LongPath(from), target = LongPath(to);
    if (source.empty() || target.empty()) return FileError::Failed;
    if (Faulted(WindowsFileStep::NameChange, source)) return LastError();
    if (ReplacesByRename()) return RenameOver(source, target);
    return Result(ReplaceFileW(target.c_str(), source.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
  }

  // The new file gets the attributes the old one must keep before it takes
  // the name, so the name never holds a file without them. Being new, it has
  // no attribute but the archive mark.
  static FileError RenameOver(const std::wstring& source, const std::wstring& target) {
    const DWORD old = GetFileAttributesW(target.c_str());
    if (old == INVALID_FILE_ATTRIBUTES) return LastError();
    const DWORD kept = old & kKeptAttributes;
    if (kept &&
        (Faulted(WindowsFileStep::SetAttributes, source) ||
         !SetFileAttributesW(source.c_str(), AttributesKeeping(FILE_ATTRIBUTE_ARCHIVE, kept))))
      return LastError();
    return Result(MoveFileExW(source.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  }

  FileError Rename(const std::string& from, const std::string& to) override {
    const std::wstring source = LongPath(from), target = LongPath(to);
    if (source.empty() || target.empty()) return FileError::Failed;
    if (Faulted(WindowsFileStep::NameChange, source)) return LastError();
    return Result(MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH));
  }

  FileError Remove(const std::string& path) override {
    const std::wstring wide = LongPath(path);
    if (wide.empty()) return FileError::Failed;
    return Result(DeleteFileW(wide.c_str()));
  }

  FileError RestoreAttributes(const std::string& path, std::uint32_t kept) override {
    const std::wstring wide = LongPath(path);
    if (wide.empty()) return FileError::Failed;
    const DWORD now = GetFileAttributesW(wide.c_str());
    if (now == INVALID_FILE_ATTRIBUTES) return LastError();
    const DWORD lost = kept & kKeptAttributes & ~now;
    if (!lost) return FileError::None;
    return Result(SetFileAttributesW(wide.c_str(), AttributesKeeping(now, lost)));
  }

  std::vector<TempFileEntry> TempFilesBeside(const std::string& target) override {
    std::vector<TempFileEntry> entries;
    const std::wstring wide = LongPath(target);
    const std::size_t slash = std::wstring_view(wide).find_last_of(L'\\');
    if (slash == std::wstring_view::npos) return entries;
    // The folder ends in a backslash, so no surrogate pair is split between
    // it and a name: the two convert apart.
    const std::string folder = Narrow(std::wstring_view(wide).substr(0, slash + 1));
    std::wstring pattern = wide;
    pattern.append(L".*.tmp");
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
      if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        continue;
      std::string name = Narrow(found.cFileName);
      entries.push_back(TempFileEntry{folder + name, std::move(name)});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
  }

  std::int64_t Now() override {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return Seconds(now);
  }

  std::uint32_t ProcessId() override { return GetCurrentProcessId(); }

  void Pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
};

}  // namespace

FileError FileErrorOfWindowsError(std::uint32_t code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileError::Missing;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError::Exists;
    // A scanner, the indexer or a sync client holding the file refuse only
    // for a moment; ReplaceFileW says so when the old file is held.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return FileError::Busy;
    // For good, or while a scanner holds a file without sharing its deletion,
    // or a file is pending deletion: only the step knows which (BusyWait).
    case ERROR_ACCESS_DENIED:
      return FileError::Denied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::Full;
    default:
      return FileError::Failed;
  }
}

FileSystem& NativeFileSystem() {
  static WindowsFileSystem files;
  return files;
}

void ChooseReplaceWay(ReplaceWay way) { replaceWay = way; }

std::uint32_t AttributesKeeping(std::uint32_t now, std::uint32_t kept) {
  return (now & kSettableAttributes) | (kept & kKeptAttributes);
}

void SetWindowsFileFault(WindowsFileFault fault) { windowsFileFault = fault; }

// Hidden by wine-staging's HideWineExports, which some prefixes turn on.
bool WineExportSeen() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool WineFilesSeen() {
  const DWORD root = GetFileAttributesW(L"\\\\?\\unix\\");
  return root != INVALID_FILE_ATTRIBUTES && (root & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

#endif
