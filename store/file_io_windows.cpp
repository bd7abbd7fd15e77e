#ifdef _WIN32

#include <windows.h>
#include <aclapi.h>

#include <cstdint>
#include <optional>

#include "store/file_io.h"
#include "store/long_path.h"
#include "store/temp_name.h"

namespace {

// Temporary names are tried with a counter until one is free; a folder that
// already holds this many is not worth writing into.
constexpr int kTempNameAttempts = 100;
constexpr std::size_t kIoChunk = 64 * 1024;
constexpr DWORD kBusyPauseMs = 100;
// What a new file takes over of the old one's attributes; it is archived
// anew, as any changed file is.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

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

// The full path in its \\?\ form, so that no call is held to 260 characters;
// empty when the path is not valid UTF-8 or cannot be made full.
std::wstring LongPath(const std::string& path) {
  const std::wstring wide = Widen(path);
  if (wide.empty()) return {};
  std::wstring full(MAX_PATH, L'\0');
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
    const DWORD chunk = static_cast<DWORD>(content.size() < kIoChunk ? content.size() : kIoChunk);
    DWORD written = 0;
    if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

// The file to write: the target itself, or the file a link named so leads to.
struct Target {
  std::wstring path;
  bool exists = false;
  DWORD attributes = 0;
};

std::optional<std::wstring> FinalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        file, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

// False for what is never written: a directory, a read-only file, a link to
// nothing, a path whose folder is missing.
bool FindTarget(std::wstring path, Target& target) {
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    target.path = std::move(path);
    return true;
  }
  // Opening follows links, so the attributes and the path are the final file's.
  FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.IsValid() || !GetFileInformationByHandle(file.Get(), &info)) return false;
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
  target.exists = true;
  target.attributes = info.dwFileAttributes;
  target.path = FinalPath(file.Get()).value_or(path);
  return true;
}

bool IsRunning(DWORD processId) {
  // This process makes one replacement at a time: a stray with its id was
  // left by an earlier process that had the same id.
  if (processId == GetCurrentProcessId()) return false;
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// Temporary files of ours beside the target that a killed run left behind. A
// running process's file may be its write in progress, and stays.
void RemoveStrays(const std::wstring& target) {
  const std::size_t slash = target.find_last_of(L'\\');
  if (slash == std::wstring::npos) return;
  const std::wstring folder = target.substr(0, slash + 1);
  const std::wstring name = target.substr(slash + 1);
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW((target + L".*.tmp").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::optional<std::uint32_t> process =
        TempFileProcess<wchar_t>(found.cFileName, std::wstring_view(name));
    if (process && !IsRunning(*process)) DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The old file's access rights go to the new one, as the rename would put a
// file with the folder's default rights in its place. A DACL that does not
// inherit from the folder stays that way; one that does inherits anew.
void CopyAccessRights(const std::wstring& from, const std::wstring& to) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
    return;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (dacl && GetSecurityDescriptorControl(descriptor, &control, &revision)) {
    const SECURITY_INFORMATION inheritance = (control & SE_DACL_PROTECTED)
                                                 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION;
    SetNamedSecurityInfoW(const_cast<wchar_t*>(to.c_str()), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | inheritance, nullptr, nullptr, dacl, nullptr);
  }
  LocalFree(descriptor);
}

bool IsBusy(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

bool MoveIntoPlace(const std::wstring& temp, const std::wstring& target, const BusyRetry& retry) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    if (!IsBusy(GetLastError()) || attempt >= retry.tries) return false;
    if (retry.pause) {
      retry.pause(retry.context);
    } else {
      Sleep(kBusyPauseMs);
    }
  }
}

// Not atomic, so only where no new file can be made: the whole content is
// ready before the first byte is written.
bool RewriteInPlace(const std::wstring& target, std::string_view content) {
  FileHandle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.IsValid() && WriteAll(file.Get(), content) && SetEndOfFile(file.Get()) &&
         FlushFileBuffers(file.Get()) && file.Close();
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  const std::wstring widePath = LongPath(path);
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
  std::string buffer(kIoChunk, '\0');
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

bool ReplaceFileContent(const std::string& path, std::string_view content, const BusyRetry& retry) {
  const std::wstring full = LongPath(path);
  Target target;
  if (full.empty() || !FindTarget(full, target)) return false;
  RemoveStrays(target.path);

  std::wstring temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kTempNameAttempts && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp = TempFileName<wchar_t>(target.path, GetCurrentProcessId(), attempt);
    handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
  }
  if (handle == INVALID_HANDLE_VALUE) {
    // A full disk would fail the rewrite halfway as well.
    const bool diskFull = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
    return target.exists && !diskFull && RewriteInPlace(target.path, content);
  }

  FileHandle file(handle);
  const bool written = WriteAll(file.Get(), content) && FlushFileBuffers(file.Get());
  const bool closed = file.Close();
  if (written && closed && target.exists) {
    const DWORD kept = target.attributes & kKeptAttributes;
    if (kept) SetFileAttributesW(temp.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
    CopyAccessRights(target.path, temp);
  }
  if (written && closed && MoveIntoPlace(temp, target.path, retry)) return true;
  DeleteFileW(temp.c_str());
  return false;
}

#endif
