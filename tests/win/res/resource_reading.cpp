/*
 * Reads resources of the running executable, which the null module handle stands for in each Win32
 * call, and decodes little-endian numbers from their bytes. The bytes are a view into the loaded
 * module, so nothing is copied or freed.
 */
#include "tests/win/res/resource_reading.h"

ResourceBytes LoadOwnResource(LPCSTR type, LPCSTR name, WORD language) {
  HRSRC info = FindResourceExA(nullptr, type, name, language);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(nullptr, info);
  if (!loaded) return {};
  return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(nullptr, info)};
}

namespace {
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found) {
  reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
  return TRUE;
}
}  // namespace

std::vector<WORD> ResourceLanguages(LPCSTR type, LPCSTR name) {
  std::vector<WORD> found;
  EnumResourceLanguagesA(nullptr, type, name, CollectLanguage, reinterpret_cast<LONG_PTR>(&found));
  return found;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
  // Bytes 0x22 0x56 give 0x5622, which is 22050.
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  return ReadU16(p) | static_cast<std::uint32_t>(ReadU16(p + 2)) << 16;
}
