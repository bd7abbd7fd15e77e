#pragma once

#include <cstddef>
#include <cstdint>

#include "core/color_ref.h"

struct ExerciseStateRecord {
  std::int32_t CycleSecond = 0, CompletedSeconds = 0, CyclesDone = 0;
};
extern ExerciseStateRecord ExerciseState;

constexpr std::size_t kDisplayTextCapacity = 64;

struct PhaseViewRecord {
  ColorRef PhaseColor = 0, BackColor = 0;
  std::int32_t PhaseLength = 0, PhaseSecond = 0;
  char DisplayText[kDisplayTextCapacity] = {};  // NUL-terminated 8-bit text
};
extern PhaseViewRecord PhaseView;

// What the clock asks of the window layer; made in this order within one step:
// sound, tooltip, repaint.
class ClockRequests {
 public:
  virtual void PlayPhaseSound(int phase) = 0;         // 1..4
  virtual void SetTrayTooltip(const char* text) = 0;  // "Nolu - %d cycles"
  virtual void Repaint() = 0;                         // invalidate PhaseBar then OverallBar
  virtual bool IsCursorOverMainWindow() = 0;  // asked by RefreshDisplayText at the moment it runs

 protected:
  ~ClockRequests() = default;
};

void Tick(bool paused, ClockRequests& requests);
void ResetTime(ClockRequests& requests);
