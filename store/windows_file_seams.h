#pragma once

#include <cstdint>
#include <string>

// Where the Windows body lets a test make a call fail that the platform
// cannot be made to fail on a test machine: a folder whose new files cannot
// be removed by name, attributes that cannot be set. Paths are in their long
// form (\\?\). With no fault set, nothing is asked; an open is asked about
// once the platform has let it through.
enum class WindowsFileStep {
  OpenToDelete,   // a file opened by name with the right to delete it
  NameChange,     // a file renamed or put in another's place, by name
  SetAttributes,  // of a new file, before it takes the old one's name
};

// The Windows error code the step fails with, or 0 for none.
using WindowsFileFault = std::uint32_t (*)(WindowsFileStep step, const std::wstring& path);
void SetWindowsFileFault(WindowsFileFault fault);

// The attributes to set on a file that has now and must have kept too:
// what SetFileAttributesW takes of now (the archive mark among them), and
// of kept what a replaced file must not lose (hidden, system, not indexed).
std::uint32_t AttributesKeeping(std::uint32_t now, std::uint32_t kept);

// The signs of Wine, each by itself: its ntdll's own exports (which an option
// of Wine's can hide), and its file names for the Unix root (\\?\unix\),
// which on Windows name no device.
bool WineExportSeen();
bool WineFilesSeen();
