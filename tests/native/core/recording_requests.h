#pragma once

#include <string>
#include <vector>

#include "core/exercise_clock.h"
#include "core/exercise_settings.h"
#include "tests/support/portable/records.h"

// Logs every request in order; a repaint logs the text it would draw, so the
// log also shows that the text was set before the repaint.
class RecordingRequests final : public ClockRequests {
 public:
  bool cursorOver = false;
  std::vector<std::string> calls;

  void PlayPhaseSound(int phase) override { calls.push_back("sound " + std::to_string(phase)); }
  void SetTrayTooltip(const char* text) override {
    calls.push_back(std::string("tooltip ") + text);
  }
  void Repaint() override { calls.push_back(std::string("repaint ") + PhaseView.DisplayText); }
  bool IsCursorOverMainWindow() override {
    calls.push_back("hover");
    return cursorOver;
  }
};
