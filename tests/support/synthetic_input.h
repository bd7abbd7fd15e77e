#pragma once
#include <windows.h>

// Input as the user makes it, through SendInput: it reaches whichever window
// has the focus or is under the cursor, in any process.

// A key pressed and released, with Ctrl held around it when asked.
void SendKey(WORD key, bool withControl = false);
// A mouse event; with MOUSEEVENTF_MOVE, to screen pixel (x, y).
INPUT MouseInput(DWORD flags, int x = 0, int y = 0);
void SendMouse(DWORD flags, int x = 0, int y = 0);

// Makes a window the foreground one, where keys go; false if it does not become it.
bool MakeForeground(HWND window);
