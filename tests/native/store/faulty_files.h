#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/file_system.h"

// The system's own file system with faults put in: every call that can fail
// is counted, and a chosen one fails; calls of a kind can be refused always,
// or be busy a number of times before they go through. Pauses are recorded,
// not waited. A failed write writes half its bytes first, as a disk that
// fills up does; a failed close still closes. Files left open, and closes of
// files not open, are counted.
class FaultyFiles final : public FileSystem {
 public:
  enum class Call {
    Open,    // to read, or to write an existing file
    Create,  // a new file
    Read,
    Write,
    Truncate,
    Flush,
    Close,
    Status,
    FinalPath,
    CheckReplaceable,
    Replace,
    Rename,
    Remove,
    RestoreAttributes,
  };

  static const char* NameOf(Call call) {
    constexpr const char* kNames[] = {"open",    "create", "read",   "write",     "truncate",
                                      "flush",   "close",  "status", "finalpath", "replaceable",
                                      "replace", "rename", "remove", "attributes"};
    return kNames[static_cast<int>(call)];
  }

  int failAt = 0;  // the number of the call that fails, counting from 1; 0: none
  FileError failWith = FileError::Failed;
  std::map<Call, FileError> refused;   // each call of the kind fails so
  std::map<Call, int> busyFirst;       // each call of the kind is busy so many times first
  FileError busyAs = FileError::Busy;  // what those calls answer: Busy, or Denied
  // A replacement that fails removes the old file first, as Windows
  // documents for ERROR_UNABLE_TO_MOVE_REPLACEMENT.
  bool failedReplaceRemovesTarget = false;
  std::function<void(int)> onPause;
  std::function<void(int)> beforeCall;  // with the number of the call, counting from 1
  std::optional<std::int64_t> now;      // the clock, when set; the system's otherwise

  int calls = 0;
  std::vector<Call> log;
  std::vector<int> pauses;
  std::set<FileId> open;  // the files open now
  int strayCloses = 0;    // closes of a file not open

  int PausedMs() const {
    int sum = 0;
    for (const int pause : pauses) sum += pause;
    return sum;
  }

  FileError Open(const std::string& path, OpenMode mode, FileId& file) override {
    const Call call = mode == OpenMode::CreateNew ? Call::Create : Call::Open;
    if (const FileError error = Fault(call); error != FileError::None) return error;
    const FileError error = real_.Open(path, mode, file);
    if (error == FileError::None) open.insert(file);
    return error;
  }
  FileError Read(FileId file, char* buffer, std::size_t size, std::size_t& got) override {
    if (const FileError error = Fault(Call::Read); error != FileError::None) return error;
    return real_.Read(file, buffer, size, got);
  }
  FileError Write(FileId file, std::uint64_t offset, std::string_view data) override {
    if (const FileError error = Fault(Call::Write); error != FileError::None) {
      real_.Write(file, offset, data.substr(0, data.size() / 2));
      return error;
    }
    return real_.Write(file, offset, data);
  }
  FileError Truncate(FileId file, std::uint64_t size) override {
    if (const FileError error = Fault(Call::Truncate); error != FileError::None) return error;
    return real_.Truncate(file, size);
  }
  FileError Flush(FileId file) override {
    if (const FileError error = Fault(Call::Flush); error != FileError::None) return error;
    return real_.Flush(file);
  }
  FileError Close(FileId file) override {
    const FileError error = Fault(Call::Close);
    if (open.erase(file) == 0) {
      ++strayCloses;
      return FileError::Failed;
    }
    const FileError closed = real_.Close(file);
    return error != FileError::None ? error : closed;
  }
  FileError Status(const std::string& path, FileStatus& status) override {
    if (const FileError error = Fault(Call::Status); error != FileError::None) return error;
    return real_.Status(path, status);
  }
  FileError FinalPath(const std::string& path, std::string& final) override {
    if (const FileError error = Fault(Call::FinalPath); error != FileError::None) return error;
    return real_.FinalPath(path, final);
  }
  FileError CheckReplaceable(const std::string& target) override {
    if (const FileError error = Fault(Call::CheckReplaceable); error != FileError::None)
      return error;
    return real_.CheckReplaceable(target);
  }
  FileError Replace(const std::string& from, const std::string& to) override {
    if (const FileError error = Fault(Call::Replace); error != FileError::None) {
      if (failedReplaceRemovesTarget) real_.Remove(to);
      return error;
    }
    return real_.Replace(from, to);
  }
  FileError Rename(const std::string& from, const std::string& to) override {
    if (const FileError error = Fault(Call::Rename); error != FileError::None) return error;
    return real_.Rename(from, to);
  }
  FileError Remove(const std::string& path) override {
    if (const FileError error = Fault(Call::Remove); error != FileError::None) return error;
    return real_.Remove(path);
  }
  FileError RestoreAttributes(const std::string& path, std::uint32_t kept) override {
    if (const FileError error = Fault(Call::RestoreAttributes); error != FileError::None)
      return error;
    return real_.RestoreAttributes(path, kept);
  }
  std::vector<TempFileEntry> TempFilesBeside(const std::string& target) override {
    return real_.TempFilesBeside(target);
  }
  std::int64_t Now() override { return now ? *now : real_.Now(); }
  std::uint32_t ProcessId() override { return real_.ProcessId(); }
  void Pause(int milliseconds) override {
    pauses.push_back(milliseconds);
    if (onPause) onPause(milliseconds);
  }

 private:
  FileError Fault(Call call) {
    log.push_back(call);
    if (beforeCall) beforeCall(calls + 1);
    if (++calls == failAt) return failWith;
    if (const auto refusal = refused.find(call); refusal != refused.end()) return refusal->second;
    if (const auto busy = busyFirst.find(call); busy != busyFirst.end()) {
      int& times = busyLeft_[call];
      if (times == 0) times = busy->second + 1;  // a new call of the kind
      if (--times > 0) return busyAs;
    }
    return FileError::None;
  }

  FileSystem& real_ = NativeFileSystem();
  std::map<Call, int> busyLeft_;
};
