/*
 * Runs an executable as a child process and finds its windows from outside, by process id and
 * title, telling the two kinds apart by visibility and owner. Window lookups take a new snapshot
 * on each call, so waiting for one means repeating the lookup through the polling helper. The
 * process handle obtained at construction is kept until destruction; the exit wait and the final
 * termination both depend on it.
 */
#include "nolu_process.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool WaitFor(const std::function<bool()>& done, DWORD deadlineMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    if (GetTickCount() - start > deadlineMs) return false;
    Sleep(10);
  }
  return true;
}

TempFolder::TempFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  char name[64];
  std::snprintf(name, sizeof name, "nolu_e2e_%lu_%lu", GetCurrentProcessId(), GetTickCount());
  path_ = std::string(temp) + name;
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((path_ + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA(File(entry.cFileName).c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  // Succeeds only on an empty folder, so the files go first; a subfolder, skipped above, would
  // keep it in place.
  RemoveDirectoryA(path_.c_str());
}

NoluProcess::NoluProcess(const std::string& exePath) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Quoted so that a path with spaces stays one argument.
  std::string commandLine = "\"" + exePath + "\"";
  // Another working directory: the settings belong beside the executable.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  if (CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, temp,
                     &startup, &info)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
  }
}

NoluProcess::~NoluProcess() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    // Termination is asynchronous; waiting lets the process release its files before they are
    // deleted.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // A longer title is cut to 15 characters, which still cannot equal "Nolu".
  char title[16] = {};
  GetWindowTextA(window, title, sizeof title);
  if (owner == search->processId && std::string(title) == "Nolu") search->found.push_back(window);
  // FALSE would stop the enumeration at this window.
  return TRUE;
}

}  // namespace

std::vector<HWND> NoluProcess::Windows() const {
  Search search{id_, {}};
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND NoluProcess::MainWindow() const {
  for (HWND window : Windows())
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER)) return window;
  return nullptr;
}

HWND NoluProcess::ApplicationWindow() const {
  for (HWND window : Windows())
    if (!IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) return window;
  return nullptr;
}

HWND NoluProcess::WaitForMainWindow() const {
  HWND window = nullptr;
  WaitFor([&] { return (window = MainWindow()) != nullptr; });
  return window;
}

bool NoluProcess::WaitForExit(DWORD& exitCode, DWORD deadlineMs) {
  // On false, exitCode is left untouched and the handle stays open, so a later call can wait
  // again.
  if (!process_ || WaitForSingleObject(process_, deadlineMs) != WAIT_OBJECT_0) return false;
  exitCode = 0;
  GetExitCodeProcess(process_, &exitCode);
  return true;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file that cannot be opened gives an empty string, just as an empty file does; binary mode
// keeps line endings as stored.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
