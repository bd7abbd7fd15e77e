/*
 * Counts the GDI and USER objects of a process given by handle. Both counts ask GetGuiResources
 * first and take a nonzero answer as it stands; zero leads to a fallback. For GDI that is a copy
 * of a table out of the process's memory, tried only under Wine; for USER it is a walk over its
 * windows. GdiAtRest samples the GDI count and keeps the lowest.
 */
#include "tests/support/gui_object_counts.h"

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "measure/process_windows.h"

namespace {

// Wine's handle table entry, and where the table is found in a 32-bit PEB.
#pragma pack(push, 1)
struct GdiHandleEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t userPointer;
};
#pragma pack(pop)
// Packed to one byte, the fields add up to 8 + 4 + 2 + 1 + 1 + 8 = 24; any other size would
// misalign every entry after the first.
static_assert(sizeof(GdiHandleEntry) == 24, "Wine's GDI_HANDLE_ENTRY is 24 bytes");
constexpr std::size_t kGdiHandleCount = 0x10000;
constexpr std::size_t kPebGdiSharedHandleTable = 0x94;

using QueryInformationProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

bool IsWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

std::optional<DWORD> CountWineGdiTable(HANDLE process) {
  auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return std::nullopt;
  PROCESS_BASIC_INFORMATION basic{};
  ULONG length = 0;
  if (query(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0)
    return std::nullopt;
  // Four bytes wide, as a pointer in a 32-bit PEB is; null means there is no table to read.
  std::uint32_t table = 0;
  SIZE_T read = 0;
  if (!ReadProcessMemory(process,
                         static_cast<const char*>(static_cast<void*>(basic.PebBaseAddress)) +
                             kPebGdiSharedHandleTable,
                         &table, sizeof table, &read) ||
      !table)
    return std::nullopt;
  // 65536 entries of 24 bytes, 1572864 in all, are copied in one read; if it fails there is no
  // count, not a partial one.
  std::vector<GdiHandleEntry> entries(kGdiHandleCount);
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(table)),
                         entries.data(), entries.size() * sizeof(GdiHandleEntry), &read))
    return std::nullopt;
  DWORD used = 0;
  for (const auto& entry : entries)
    if (entry.type != 0) ++used;
  return used;
}

BOOL CALLBACK CountChild(HWND, LPARAM context) {
  ++*reinterpret_cast<DWORD*>(context);
  return TRUE;
}

}  // namespace

std::optional<DWORD> CountGdiObjects(HANDLE process) {
  // Zero is also how GetGuiResources reports failure, so outside Wine it ends as nullopt.
  if (const DWORD count = GetGuiResources(process, GR_GDIOBJECTS)) return count;
  if (IsWine()) return CountWineGdiTable(process);
  return std::nullopt;
}

DWORD CountUserObjects(HANDLE process, DWORD processId) {
  if (const DWORD count = GetGuiResources(process, GR_USEROBJECTS)) return count;
  DWORD count = 0;
  for (HWND window : TopLevelWindowsOf(processId)) {
    ++count;
    // EnumChildWindows descends into children of children too, so one call covers the whole tree
    // below the window.
    EnumChildWindows(window, &CountChild, reinterpret_cast<LPARAM>(&count));
  }
  return count;
}

std::optional<DWORD> GdiAtRest(HANDLE process) {
  constexpr int kReads = 5;
  constexpr DWORD kReadGapMs = 20;
  std::optional<DWORD> fewest;
  for (int i = 0; i < kReads; ++i) {
    const auto count = CountGdiObjects(process);
    // One failed read discards the earlier ones. Otherwise counts of 12, 9, 11, 9 and 10 give 9.
    if (!count) return std::nullopt;
    fewest = fewest ? std::min(*fewest, *count) : *count;
    Sleep(kReadGapMs);
  }
  return fewest;
}
