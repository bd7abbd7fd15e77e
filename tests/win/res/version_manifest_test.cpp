#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/win/res/resource_reading.h"

namespace {

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// One string of the version block, read the way Explorer's properties page reads it.
std::string VersionString(const std::vector<char>& block, const char* key) {
  char* value = nullptr;
  UINT length = 0;
  std::string path = std::string("\\StringFileInfo\\040904B0\\") + key;
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      length == 0) {
    return {};
  }
  return std::string(value);
}

// nolu.exe itself (NOLU_EXE_PATH), with the version of the project (NOLU_VERSION and its
// three numbers), both defined by the test's build.
TEST(VersionResource, NamesTheProgramAndTheProjectsVersion) {
  const char* path = NOLU_EXE_PATH;
  DWORD size = GetFileVersionInfoSizeA(path, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  const DWORD numbersMS = MAKELONG(NOLU_VERSION_MINOR, NOLU_VERSION_MAJOR);
  const DWORD numbersLS = MAKELONG(0, NOLU_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, numbersMS);
  EXPECT_EQ(fixed->dwFileVersionLS, numbersLS);
  EXPECT_EQ(fixed->dwProductVersionMS, numbersMS);
  EXPECT_EQ(fixed->dwProductVersionLS, numbersLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(VersionString(block, "ProductName"), "Nolu");
  EXPECT_EQ(VersionString(block, "FileDescription"), "Nolu breathing pacer");
  EXPECT_EQ(VersionString(block, "OriginalFilename"), "nolu.exe");
  EXPECT_EQ(VersionString(block, "FileVersion"), NOLU_VERSION);
  EXPECT_EQ(VersionString(block, "ProductVersion"), NOLU_VERSION);
}

// The loader reads the manifest at start-up: with it, "comctl32.dll" comes from the side-by-side
// store in version 6, not from the system folder in the old version 5.
TEST(ManifestResource, BringsInCommonControls6) {
  ResourceBytes manifest =
      LoadOwnResource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, kNeutral);
  ASSERT_NE(manifest.data, nullptr);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(manifest.data), manifest.size)
                .find("level=\"asInvoker\""),
            std::string::npos);

  HMODULE controls = LoadLibraryA("comctl32.dll");
  ASSERT_NE(controls, nullptr);
  char path[MAX_PATH] = {};
  GetModuleFileNameA(controls, path, MAX_PATH);
  FreeLibrary(controls);
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find("common-controls_6595b64144ccf1df_6."), std::string::npos) << path;
}

}  // namespace
