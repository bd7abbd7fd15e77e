/*
 * Finds windows of a process by running through the top-level windows with EnumWindows and keeping
 * those whose process and optional test fit. The searches for a shown, titled or menu window
 * differ only in their test and take the first match, which is the topmost. Each search is a
 * snapshot: a window found may be gone when its handle is used.
 */
#include "measure/process_windows.h"

namespace {

struct WindowSearch {
  DWORD processId;
  // Only a reference: it holds because EnumWindows makes its calls to Collect before it returns.
  const std::function<bool(HWND)>& wanted;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  // The process is compared first, so `wanted` is not asked about windows of other processes.
  if (ProcessOf(window) == search->processId && (!search->wanted || search->wanted(window)))
    search->found.push_back(window);
  // FALSE would end the enumeration at this window.
  return TRUE;
}

HWND First(const std::vector<HWND>& windows) { return windows.empty() ? nullptr : windows[0]; }

bool HasArea(HWND window) {
  RECT bounds{};
  return GetWindowRect(window, &bounds) && bounds.right > bounds.left && bounds.bottom > bounds.top;
}

}  // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD processId, const std::function<bool(HWND)>& wanted) {
  WindowSearch search{processId, wanted, {}};
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ShownWindowOf(DWORD processId) {
  return First(TopLevelWindowsOf(processId, [](HWND window) { return IsWindowVisible(window); }));
}

HWND ShownWindowWithAreaOf(DWORD processId) {
  return First(TopLevelWindowsOf(
      processId, [](HWND window) { return IsWindowVisible(window) && HasArea(window); }));
}

HWND WindowTitled(DWORD processId, const std::string& title) {
  return First(TopLevelWindowsOf(processId, [&](HWND window) { return TitleOf(window) == title; }));
}

HWND OpenMenuOf(DWORD processId) {
  return First(TopLevelWindowsOf(processId, [](HWND window) {
    // "#32768" is the system's window class for menus.
    return ClassOf(window) == "#32768" && IsWindowVisible(window);
  }));
}

DWORD ProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return id;
}

std::string TitleOf(HWND window) {
  // Room for 63 characters and the NUL; a longer title comes back cut.
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  return title;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

void Repaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
