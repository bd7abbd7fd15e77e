#include "ui/main/settings_file_path.h"

#include <windows.h>

#include <cwchar>

#include "store/wtf8.h"

namespace {

constexpr wchar_t kSettingsFileName[] = L"nolu.ini";

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], size);
    // A full buffer means the path may have been cut: try a larger one.
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string SettingsFilePath() {
  std::wstring path = ModulePath();
  const std::size_t separator = path.find_last_of(L"\\/");
  path.resize(separator == std::wstring::npos ? 0 : separator + 1);
  path += kSettingsFileName;
  // WTF-8, not UTF-8: a folder name with an unpaired surrogate keeps it, and
  // the store's wide calls name the same folder again.
  return Wtf8FromUnits(path);
}
