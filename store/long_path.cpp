#include "store/long_path.h"

std::wstring ExtendedLengthPath(std::wstring_view fullPath) {
  constexpr std::wstring_view kPrefix = L"\\\\?\\";
  // What goes before the path, and the part of the path that follows it.
  std::wstring_view prefix;
  std::wstring_view rest = fullPath;
  const std::wstring_view start = fullPath.substr(0, 4);
  if (start == kPrefix || start == L"\\\\.\\") {
    // Already in the long form, or a device: kept as it is.
  } else if (fullPath.size() > 2 && fullPath.substr(0, 2) == L"\\\\") {
    prefix = L"\\\\?\\UNC\\";
    rest = fullPath.substr(2);
  } else if (fullPath.size() >= 3 && fullPath[1] == L':' && fullPath[2] == L'\\') {
    prefix = kPrefix;
  }
  // Appended, not added with +: the one member every path of the store uses.
  std::wstring path;
  path.reserve(prefix.size() + rest.size());
  path.append(prefix.data(), prefix.size());
  path.append(rest.data(), rest.size());
  return path;
}
