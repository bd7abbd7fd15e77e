#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls `done` every 10 ms until it answers true or the deadline passes.
bool WaitFor(const std::function<bool()>& done, DWORD deadlineMs = 20000);

// A fresh folder under the temporary directory, removed with its files.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// One run of a copy of nolu.exe; a run still going at the end is ended.
class NoluProcess {
 public:
  explicit NoluProcess(const std::string& exePath);
  ~NoluProcess();
  NoluProcess(const NoluProcess&) = delete;
  NoluProcess& operator=(const NoluProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  // The top-level windows of the process titled "Nolu".
  std::vector<HWND> Windows() const;
  // The bar: shown, owned. The application window: hidden, unowned.
  HWND MainWindow() const;
  HWND ApplicationWindow() const;
  // Waits for the shown bar window; nullptr if it does not come.
  HWND WaitForMainWindow() const;
  // Waits for the end of the process; answers whether it ended, with its exit code.
  bool WaitForExit(DWORD& exitCode, DWORD deadlineMs = 20000);

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

bool FileExists(const std::string& path);
std::string ReadFile(const std::string& path);
