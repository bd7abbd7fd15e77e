#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "measure/program_run.h"

// WM_CLOSE to the window, then the end of the program with exit code 0: what
// "Exit" does, and what every test asks of a program it is done with. An
// assertion, so a failure says which of the two went wrong.
inline testing::AssertionResult ClosesCleanly(const ProgramRun& run, HWND window) {
  DWORD exitCode = 1;
  if (!run.Close(window, exitCode))
    return testing::AssertionFailure() << "did not end after WM_CLOSE";
  if (exitCode != 0) return testing::AssertionFailure() << "ended with exit code " << exitCode;
  return testing::AssertionSuccess();
}

// The end of the program, asked for some other way, with exit code 0.
inline testing::AssertionResult EndsCleanly(const ProgramRun& run) {
  DWORD exitCode = 1;
  if (!run.WaitForExit(exitCode)) return testing::AssertionFailure() << "did not end";
  if (exitCode != 0) return testing::AssertionFailure() << "ended with exit code " << exitCode;
  return testing::AssertionSuccess();
}
