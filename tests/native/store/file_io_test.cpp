#include "store/file_io.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/native/store/temp_folder.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using namespace std::string_literals;

TEST(FileIoTest, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  const std::string bytes = "[Main]\r\n\0\xFF\x1A"s + std::string(200000, 'x');
  WriteBytes(folder.Path() / "file", bytes);
  fs::create_directory(folder.Path() / "dir");

  std::string content = "stale";
  EXPECT_EQ(ReadWholeFile(folder.Utf8("file"), content), FileReadResult::Read);
  EXPECT_EQ(content, bytes);
  EXPECT_EQ(ReadWholeFile(folder.Utf8("none"), content), FileReadResult::Missing);
  EXPECT_EQ(content, "");
  EXPECT_EQ(ReadWholeFile(folder.Utf8("none/nolu.ini"), content), FileReadResult::Missing);
  EXPECT_EQ(ReadWholeFile(folder.Utf8("dir"), content), FileReadResult::Failed);
  EXPECT_EQ(content, "");
}

TEST(FileIoTest, ReplaceCreatesAndReplacesWholeFiles) {
  TempFolder folder;
  const fs::path target = folder.Path() / "nolu.ini";
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), "first\r\n"));
  EXPECT_EQ(ReadBytes(target), "first\r\n");

  const std::string second = std::string(100000, 'y') + "\0end"s;
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), second));
  EXPECT_EQ(ReadBytes(target), second);
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), ""));
  EXPECT_EQ(ReadBytes(target), "");
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

TEST(FileIoTest, ReplaceKeepsThePermissionsOfTheOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits to keep";
#else
  TempFolder folder;
  const fs::path target = folder.Path() / "nolu.ini";
  WriteBytes(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), "new"));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

// Whatever the platform's own rename would do, a read-only file is never
// replaced, for root too, and under Wine, where the attribute is the Unix mode.
TEST(FileIoTest, ReplaceRefusesReadOnlyFilesAndFolders) {
  TempFolder folder;
  const fs::path file = folder.Path() / "nolu.ini";
  WriteBytes(file, "keep\r\n");
  MakeReadOnly(file);
  fs::create_directory(folder.Path() / "dir");

  EXPECT_FALSE(ReplaceFileContent(file.u8string(), "new"));
  EXPECT_FALSE(ReplaceFileContent(folder.Utf8("dir"), "new"));
  EXPECT_FALSE(ReplaceFileContent(folder.Utf8("missing/nolu.ini"), "new"));
  EXPECT_FALSE(ReplaceFileContent("", "new"));
  EXPECT_EQ(ReadBytes(file), "keep\r\n");
  EXPECT_EQ(ListTree(folder.Path()), (std::set<std::string>{"dir", "nolu.ini"}));
}

// A disk that fills up while the new text is written: the old file stays
// whole and the partial new one goes. A file size limit makes write() fail
// the same way a full disk does.
TEST(FileIoTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "no way to make writes fail halfway on Windows without a full disk";
#else
  TempFolder folder;
  const fs::path target = folder.Path() / "nolu.ini";
  const std::string old = "[Main]\r\nFormLeft=1\r\n";
  WriteBytes(target, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = ReplaceFileContent(target.u8string(), std::string(100000, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
#endif
}

}  // namespace
