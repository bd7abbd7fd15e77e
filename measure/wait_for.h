#pragma once
#include <windows.h>

#include <functional>

// Polls `done` every 10 ms until it answers true or the deadline passes. For
// conditions another process brings about; a test that must pump its own
// messages meanwhile uses PumpUntil.
bool WaitFor(const std::function<bool()>& done, DWORD deadlineMs = 20000);
