#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// Polls `done` every 10 ms until it answers true or the deadline passes.
bool WaitFor(const std::function<bool()>& done, DWORD deadlineMs = 20000);

// A fresh folder under the temporary directory, removed with everything in it,
// read-only files and folders included.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const char* name) const { return path_ + "\\" + name; }
  // The names in the folder, sorted, one per line.
  std::string Listing() const;

 private:
  std::string path_;
};

// One run of a program (a copy of nolu.exe), ended at the end if still running.
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& exePath);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  HANDLE Process() const { return process_.hProcess; }
  // Its shown top-level window; waits for it, nullptr if it does not come.
  HWND WaitForWindow();
  // Waits until the window's pixels on the screen have changed `count` times,
  // a tick each once the first frame is up.
  bool WaitForTicks(HWND window, int count);
  // WM_CLOSE to the window, then the exit code; false if it does not end.
  bool Close(HWND window, DWORD& exitCode);
  void Kill();

 private:
  PROCESS_INFORMATION process_{};
};

std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool IsDirectory(const std::string& path);
