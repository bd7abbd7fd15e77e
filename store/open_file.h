#pragma once

#include <string>

#include "store/file_system.h"

// An open file of a FileSystem, closed by the destructor on every path.
class OpenFile {
 public:
  explicit OpenFile(FileSystem& files) : files_(files) {}
  ~OpenFile() { Close(); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // A file this owner already has open is closed first.
  FileError Open(const std::string& path, OpenMode mode) {
    Close();
    FileId id = -1;
    const FileError error = files_.Open(path, mode, id);
    if (error == FileError::None) {
      id_ = id;
      open_ = true;
    }
    return error;
  }

  FileId Id() const { return id_; }

  // Closed early where the result counts: a written file is whole only when
  // its close succeeds.
  FileError Close() {
    if (!open_) return FileError::None;
    open_ = false;
    return files_.Close(id_);
  }

 private:
  FileSystem& files_;  // not owned
  FileId id_ = -1;
  bool open_ = false;
};
