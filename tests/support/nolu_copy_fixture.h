#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/portable/temp_folder.h"

// A test with a copy of nolu.exe (NOLU_EXE_PATH, defined by the test's build)
// in a fresh folder of its own, and the path of the settings file beside it.
class NoluCopyFixture : public testing::Test {
 protected:
  void SetUp() override {
    exe = folder.File("nolu.exe");
    ini = folder.File("nolu.ini");
    ASSERT_TRUE(CopyFileA(NOLU_EXE_PATH, exe.c_str(), FALSE)) << NOLU_EXE_PATH;
  }

  TempFolder folder{TempFolder::kAsciiName};
  std::string exe, ini;
};
