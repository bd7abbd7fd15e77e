#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The top-level windows of a process in Z order, top first: those `wanted`
// accepts, or all of them without it.
std::vector<HWND> TopLevelWindowsOf(DWORD processId,
                                    const std::function<bool(HWND)>& wanted = nullptr);
// Its first top-level window that is shown; nullptr if none is.
HWND ShownWindowOf(DWORD processId);
// Its first top-level window that is shown and larger than nothing.
HWND ShownWindowWithAreaOf(DWORD processId);
// Its first top-level window, shown or not, with this title.
HWND WindowTitled(DWORD processId, const std::string& title);

// Its open popup menu, or nullptr.
HWND OpenMenuOf(DWORD processId);

DWORD ProcessOf(HWND window);
// Read by the system for a top-level window of any process.
std::string TitleOf(HWND window);
std::string ClassOf(HWND window);

// Invalidates a window and its children and has them painted before it
// returns: RDW_UPDATENOW sends WM_PAINT to another process's window and waits.
void Repaint(HWND window);
