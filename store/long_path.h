#pragma once

#include <string>
#include <string_view>

// The \\?\ form of a full Windows path, which the wide file functions take
// beyond 260 characters whatever the system's long-path setting: "C:\a" gives
// "\\?\C:\a", "\\server\share\a" gives "\\?\UNC\server\share\a". The path must
// already be full, with backslashes and no "." or ".." (GetFullPathNameW);
// one already in that form, a device path and anything else are kept.
std::wstring ExtendedLengthPath(std::wstring_view fullPath);
