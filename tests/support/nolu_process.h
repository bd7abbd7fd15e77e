#pragma once
#include <windows.h>

#include <vector>

#include "measure/program_run.h"

// One run of a copy of nolu.exe, with its two top-level windows, both titled
// "Nolu": the bar, shown and owned, and the application window, hidden and
// unowned, that owns it.
class NoluProcess : public ProgramRun {
 public:
  using ProgramRun::ProgramRun;

  std::vector<HWND> Windows() const;
  HWND MainWindow() const;
  HWND ApplicationWindow() const;
  // Waits for the shown bar; nullptr if it does not come.
  HWND WaitForMainWindow() const;
};
