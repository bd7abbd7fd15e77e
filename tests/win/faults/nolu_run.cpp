/*
 * Runs a program as a separate process and judges it from outside, by its visible window, its
 * pixels on the screen, its exit code and the files around it. WaitForWindow supplies the handle
 * that WaitForTicks and Close then take, and the destructor ends a process still running. Windows
 * and ticks are polled for through WaitFor, while the exit is awaited on the process handle. The
 * folder and byte helpers prepare and inspect the files.
 */
#include "nolu_run.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr DWORD kPollMs = 10;
constexpr DWORD kTickDeadlineMs = 15000;
constexpr DWORD kExitDeadlineMs = 20000;
// The 1-pixel ring takes the focus colour; only the bars count as a tick.
constexpr LONG kRingInset = 2;

// Works depth first, because RemoveDirectoryA removes only an empty directory.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA entry{};
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      // DeleteFileA refuses a read-only file, so the attribute goes first; the directory test
      // below uses the attributes already in entry.
      SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(path.c_str());
}

struct WindowSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE carries the enumeration on to the next window; FALSE below ends it at the first match.
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// A hash of what the screen shows inside the window.
std::uint64_t ScreenHash(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  InflateRect(&area, -kRingInset, -kRingInset);
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  // The inset takes 4 pixels off each dimension, so a 120 by 30 window is hashed as 116 by 26, and
  // one of 4 or less gives a constant 0 that never shows a tick.
  if (width <= 0 || height <= 0) return 0;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height stores the rows top down; at 32 bits a pixel they have no padding, so the
  // loop below can run straight through width * height values.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // CAPTUREBLT: on Windows a translucent (layered) window is only in the copy with it.
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
  // GDI may batch its calls, so the copy must be finished before the bits are read directly.
  GdiFlush();
  std::uint64_t hash = 1469598103934665603ULL;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (LONG i = 0; i < width * height; ++i)
    hash = (hash ^ (pixels[i] & 0xFFFFFFu)) * 1099511628211ULL;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return hash;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD deadlineMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The
    // condition is tested first, so it runs at least once even with a deadline of 0.
    if (GetTickCount() - start > deadlineMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

TempFolder::TempFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  for (unsigned attempt = 0;; ++attempt) {
    path_ = std::string(temp) + "nolu_faults_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(GetTickCount()) + "_" + std::to_string(attempt);
    if (CreateDirectoryA(path_.c_str(), nullptr) || attempt > 100) break;
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Listing() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry{};
  HANDLE find = FindFirstFileA((path_ + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  // The order of a directory search depends on the file system; sorted, two listings can be
  // compared as text.
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const auto& name : names) listing += name + "\n";
  return listing;
}

ProgramRun::ProgramRun(const std::string& exePath) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string commandLine = "\"" + exePath + "\"";
  // Another working directory: the settings belong beside the executable.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  if (!CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, temp,
                      &startup, &process_))
    process_ = PROCESS_INFORMATION{};
}

ProgramRun::~ProgramRun() {
  if (!process_.hProcess) return;
  Kill();
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND ProgramRun::WaitForWindow() {
  WindowSearch search{process_.dwProcessId, nullptr};
  WaitFor([&] {
    EnumWindows(&FindShown, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

bool ProgramRun::WaitForTicks(HWND window, int count) {
  std::uint64_t last = ScreenHash(window);
  for (int seen = 0; seen < count; ++seen) {
    if (!WaitFor(
            [&] {
              const std::uint64_t now = ScreenHash(window);
              if (now == last) return false;
              // Moves the baseline, so the next round needs a further change: pictures A, A, B, B,
              // C count as two ticks. Each round has its own deadline.
              last = now;
              return true;
            },
            kTickDeadlineMs))
      return false;
  }
  return true;
}

bool ProgramRun::Close(HWND window, DWORD& exitCode) {
  // Posting returns at once, so a hung window costs the deadline below and cannot block the
  // caller.
  PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, kExitDeadlineMs) != WAIT_OBJECT_0) return false;
  exitCode = 0;
  GetExitCodeProcess(process_.hProcess, &exitCode);
  return true;
}

void ProgramRun::Kill() {
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 1);
    // TerminateProcess only starts the ending; the wait lets the process go before its files are
    // examined or removed.
    WaitForSingleObject(process_.hProcess, kExitDeadlineMs);
  }
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps CR LF as two bytes. A file that cannot be opened reads as an empty string,
  // just like an empty file.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // for a directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
