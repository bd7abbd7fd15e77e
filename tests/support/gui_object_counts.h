#pragma once
#include <windows.h>

#include <optional>

// The GDI objects a process holds. GetGuiResources where it works; Wine's is a
// stub that answers 0, and there the process's own GDI handle table (its PEB's
// GdiSharedHandleTable) is read and its used entries counted.
std::optional<DWORD> CountGdiObjects(HANDLE process);

// The USER objects a process holds: GetGuiResources where it works; under Wine
// the windows of the process, top-level and child, which is what it can tell.
DWORD CountUserObjects(HANDLE process, DWORD processId);

// The fewest GDI objects over a few reads: the program's own tick may be
// painting at the moment of one read.
std::optional<DWORD> GdiAtRest(HANDLE process);
