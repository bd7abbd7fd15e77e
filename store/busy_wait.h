#pragma once

#include "store/file_system.h"

// A virus scanner, the search indexer, a sync client or a backup may hold the
// file or its folder for a moment: a step of a read or a save that meets a
// sharing or lock violation is tried again after a pause, each pause longer
// than the one before, for this long in all.
constexpr int kBusyWaitMs = 3000;
constexpr int kFirstBusyPauseMs = 10;
constexpr int kLongestBusyPauseMs = 500;

// The pauses of one read or save, shared by all its steps: a file held for a
// moment costs at most kBusyWaitMs in all, however many steps meet it.
class BusyWait {
 public:
  explicit BusyWait(FileSystem& files) : files_(files) {}

  FileSystem& Files() const { return files_; }

  // A step that is refused access is refused for good: a folder or file the
  // user may not write stays so, and the close must not wait for it.
  template <typename Step>
  FileError Retrying(Step step) {
    FileError error = step();
    while (PausedAfter(error, false)) error = step();
    return error;
  }

  // A step that moves or removes a name: a denial there comes from a scanner
  // holding the file without sharing its deletion, or from a file pending
  // deletion, and passes.
  template <typename Step>
  FileError RetryingNameChange(Step step) {
    FileError error = step();
    while (PausedAfter(error, true)) error = step();
    return error;
  }

 private:
  // Whether the step is to be tried again: it met a held file and time is
  // left, and the pause is over. Out of line, so each step's loop is small.
  bool PausedAfter(FileError error, bool denialPasses);

  FileSystem& files_;
  int waited_ = 0;
  int next_ = kFirstBusyPauseMs;
};
