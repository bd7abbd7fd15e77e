#include "store/long_path.h"

std::wstring ExtendedLengthPath(std::wstring_view fullPath) {
  const std::wstring_view prefix = L"\\\\?\\";
  if (fullPath.substr(0, 4) == prefix || fullPath.substr(0, 4) == L"\\\\.\\")
    return std::wstring(fullPath);
  if (fullPath.size() > 2 && fullPath.substr(0, 2) == L"\\\\")
    return std::wstring(prefix) + L"UNC\\" + std::wstring(fullPath.substr(2));
  const bool drive = fullPath.size() >= 3 && fullPath[1] == L':' && fullPath[2] == L'\\';
  return drive ? std::wstring(prefix) + std::wstring(fullPath) : std::wstring(fullPath);
}
