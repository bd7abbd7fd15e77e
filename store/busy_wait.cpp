#include "store/busy_wait.h"

#include <algorithm>

namespace {

constexpr int kFirstPauseMs = 10;
constexpr int kLongestPauseMs = 500;

}  // namespace

bool BusyWait::PausedAfter(FileError error, bool denialPasses) {
  const bool held = error == FileError::Busy || (denialPasses && error == FileError::Denied);
  if (!held || waited_ >= kBusyWaitMs) return false;
  if (next_ == 0) next_ = kFirstPauseMs;
  const int pause = std::min(next_, kBusyWaitMs - waited_);
  files_.Pause(pause);
  waited_ += pause;
  next_ = std::min(next_ * 2, kLongestPauseMs);
  return true;
}
