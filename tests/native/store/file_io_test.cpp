#include "store/file_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/file_start.h"
#include "store/windows_file_error.h"
#include "store/wtf8.h"
#include "tests/native/store/faulty_files.h"
#include "tests/support/portable/file_bytes.h"
#include "tests/support/portable/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#else
#include <csignal>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

TEST(FileIoTest, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  const std::string bytes = "[Main]\r\n\0\xFF\x1A"s + std::string(200000, 'x');
  ASSERT_TRUE(WriteBytes(folder.Path() / "file", bytes));
  fs::create_directory(folder.Path() / "dir");

  std::string content = "stale";
  EXPECT_EQ(ReadWholeFile(folder.Utf8("file"), content), FileReadResult::Read);
  EXPECT_EQ(content, bytes);
  EXPECT_EQ(ReadWholeFile(folder.Utf8("none"), content), FileReadResult::Missing);
  EXPECT_EQ(content, "");
  EXPECT_EQ(ReadWholeFile(folder.Utf8("none/nolu.ini"), content), FileReadResult::Missing);
  EXPECT_EQ(ReadWholeFile(folder.Utf8("dir"), content), FileReadResult::Failed);
  EXPECT_EQ(content, "");

  // The largest file read, and one byte more.
  ASSERT_TRUE(WriteBytes(folder.Path() / "largest", std::string(kMaxFileSize, 'l')));
  EXPECT_EQ(ReadWholeFile(folder.Utf8("largest"), content), FileReadResult::Read);
  EXPECT_EQ(content.size(), kMaxFileSize);
  ASSERT_TRUE(WriteBytes(folder.Path() / "larger", std::string(kMaxFileSize + 1, 'l')));
  EXPECT_EQ(ReadWholeFile(folder.Utf8("larger"), content), FileReadResult::Failed);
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
  ASSERT_TRUE(WriteBytes(target, "old"));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), "new"));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

// Only a file without any write bit is read-only: one that its group may
// write is replaced, its mode kept.
TEST(FileIoTest, AFileWithAWriteBitForAnyoneIsNotReadOnly) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits";
#else
  TempFolder folder;
  const fs::path target = folder.Path() / "nolu.ini";
  ASSERT_TRUE(WriteBytes(target, "old"));
  const fs::perms mode = fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write;
  fs::permissions(target, mode);
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(fs::status(target).permissions(), mode);
#endif
}

// Whatever the platform's own rename would do, a read-only file is never
// replaced, for root too, and under Wine, where the attribute is the Unix mode.
TEST(FileIoTest, ReplaceRefusesReadOnlyFilesAndFolders) {
  TempFolder folder;
  const fs::path file = folder.Path() / "nolu.ini";
  ASSERT_TRUE(WriteBytes(file, "keep\r\n"));
  MakeReadOnly(file);
  fs::create_directory(folder.Path() / "dir");

  EXPECT_FALSE(ReplaceFileContent(file.u8string(), "new"));
  EXPECT_FALSE(ReplaceFileContent(folder.Utf8("dir"), "new"));
  EXPECT_FALSE(ReplaceFileContent(folder.Utf8("missing/nolu.ini"), "new"));
  EXPECT_FALSE(ReplaceFileContent("", "new"));
  // Nothing is written that could not be read back.
  EXPECT_FALSE(ReplaceFileContent(folder.Utf8("large.ini"), std::string(kMaxFileSize + 1, 'l')));
  EXPECT_TRUE(ReplaceFileContent(folder.Utf8("large.ini"), std::string(kMaxFileSize, 'l')));
  fs::remove(folder.Path() / "large.ini");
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
  ASSERT_TRUE(WriteBytes(target, old));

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

// A target whose temporary file cannot be made beside it, here because its
// name is too long for one more suffix, as in a folder that refuses new
// files: it is written over in place, shorter or longer than before.
TEST(FileIoTest, ReplaceRewritesInPlaceWhenNoFileCanBeMadeBesideIt) {
  TempFolder folder;
  const std::string name(250, 'n');
  const fs::path target = folder.Path() / name;
  ASSERT_TRUE(WriteBytes(target, std::string(1000, 'o')));
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), "short\r\n"));
  EXPECT_EQ(ReadBytes(target), "short\r\n");
  const std::string longer = std::string(5000, 'l') + "\0end"s;
  ASSERT_TRUE(ReplaceFileContent(target.u8string(), longer));
  EXPECT_EQ(ReadBytes(target), longer);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{name});

  // Nothing to rewrite in place: no file is made.
  EXPECT_FALSE(ReplaceFileContent(folder.Utf8(std::string(251, 'm')), "new"));
  MakeReadOnly(target);
  EXPECT_FALSE(ReplaceFileContent(target.u8string(), "new"));
  EXPECT_EQ(ReadBytes(target), longer);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{name});
}

// The names in one folder, links as links (ListTree resolves them); read
// with the system's own calls on Windows, since MinGW's directory iterator
// refuses the long form of a path.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
#ifdef _WIN32
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder / "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.insert(fs::path(name).u8string());
  } while (FindNextFileW(search, &found));
  FindClose(search);
#else
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().u8string());
#endif
  return names;
}

// A Windows program under Wine cannot make a symbolic link: the test run
// makes one from the Unix side first (NOLU_UNIX_LINK_FOLDER holds
// nolu.ini -> real/settings.ini) and checks afterwards that it is still a link.
TEST(FileIoTest, ReplaceWritesThroughASymbolicLink) {
  TempFolder made;
  const char* given = std::getenv("NOLU_UNIX_LINK_FOLDER");
  const fs::path folder = given ? fs::u8path(given) : made.Path();
  const fs::path real = folder / "real" / "settings.ini";
  const fs::path link = folder / "nolu.ini";
  if (!given) {
    fs::create_directory(folder / "real");
    ASSERT_TRUE(WriteBytes(real, "old"));
    std::error_code error;
    fs::create_symlink(real, link, error);
    if (error || !fs::is_symlink(link)) GTEST_SKIP() << "this system makes no symbolic links here";
  }
  ASSERT_EQ(ReadBytes(link), "old") << "the case was not set up";

  ASSERT_TRUE(ReplaceFileContent(link.u8string(), "new"));
  if (!given) {
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), real);
  }
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_EQ(Names(folder), (std::set<std::string>{"nolu.ini", "real"}));
  EXPECT_EQ(Names(folder / "real"), std::set<std::string>{"settings.ini"});

  // A link to nothing is not replaced by a file.
  const fs::path moved = folder / "real" / "moved.ini";
  fs::rename(real, moved);
  EXPECT_FALSE(ReplaceFileContent(link.u8string(), "newer"));
  // Wine lists no link to nothing; the check after the run sees it is one.
  if (!given) {
    EXPECT_EQ(Names(folder), (std::set<std::string>{"nolu.ini", "real"}));
  }
  EXPECT_EQ(Names(folder / "real"), std::set<std::string>{"moved.ini"});
  fs::rename(moved, real);
}

// Folders nested until the settings file's path is over 300 characters long,
// made and removed by this test in the long form Windows needs for them.
class DeepFolder {
 public:
  explicit DeepFolder(const fs::path& base) : path_(base) {
    for (int level = 0; level < 6; ++level) {
      path_ /= std::string(50, static_cast<char>('a' + level));
      levels_.push_back(path_);
      fs::create_directory(Long(path_));
    }
  }
  ~DeepFolder() {
    std::error_code ignored;
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
      for (const std::string& name : Names(Long(*level)))
        fs::remove(Long(*level) / fs::u8path(name), ignored);
      fs::remove(Long(*level), ignored);
    }
  }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;
  const fs::path& Path() const { return path_; }
  static fs::path Long(const fs::path& path) {
#ifdef _WIN32
    return fs::path(L"\\\\?\\" + fs::absolute(path).make_preferred().wstring());
#else
    return path;
#endif
  }

 private:
  fs::path path_;
  std::vector<fs::path> levels_;
};

TEST(FileIoTest, ReadAndReplaceWorkBeyond260Characters) {
  TempFolder folder;
  DeepFolder deep(folder.Path());
  const std::string target = (deep.Path() / "nolu.ini").u8string();
  ASSERT_GT(target.size(), 300u);

  std::string content;
  EXPECT_EQ(ReadWholeFile(target, content), FileReadResult::Missing);
  ASSERT_TRUE(ReplaceFileContent(target, "first\r\n"));
  ASSERT_TRUE(ReplaceFileContent(target, "second\r\n"));
  EXPECT_EQ(ReadWholeFile(target, content), FileReadResult::Read);
  EXPECT_EQ(content, "second\r\n");
  EXPECT_EQ(ReadBytes(DeepFolder::Long(deep.Path() / "nolu.ini")), "second\r\n");
  EXPECT_EQ(Names(DeepFolder::Long(deep.Path())), std::set<std::string>{"nolu.ini"});
}

#ifdef _WIN32

TEST(FileIoTest, WindowsErrorsMeanWhatTheSaveWaitsFor) {
  const struct {
    DWORD code;
    FileError error;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, FileError::Missing},
      {ERROR_PATH_NOT_FOUND, FileError::Missing},
      {ERROR_FILE_EXISTS, FileError::Exists},
      {ERROR_ALREADY_EXISTS, FileError::Exists},
      {ERROR_SHARING_VIOLATION, FileError::Busy},
      {ERROR_LOCK_VIOLATION, FileError::Busy},
      // ReplaceFileW: the old file is held; both names are as they were.
      {ERROR_UNABLE_TO_REMOVE_REPLACED, FileError::Busy},
      {ERROR_ACCESS_DENIED, FileError::Denied},
      {ERROR_DISK_FULL, FileError::Full},
      {ERROR_HANDLE_DISK_FULL, FileError::Full},
      {ERROR_WRITE_PROTECT, FileError::Failed},
      {ERROR_UNABLE_TO_MOVE_REPLACEMENT, FileError::Failed},
      {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, FileError::Failed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(FileErrorOfWindowsError(c.code)), static_cast<int>(c.error))
        << c.code;
}

TEST(FileIoTest, ReplaceKeepsTheAttributesOfTheOldFile) {
  TempFolder folder;
  const std::wstring target = (folder.Path() / "nolu.ini").wstring();
  ASSERT_TRUE(WriteBytes(target, "old"));
  constexpr DWORD kSet = FILE_ATTRIBUTE_HIDDEN;
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), kSet));
  ASSERT_EQ(GetFileAttributesW(target.c_str()) & kSet, kSet) << "the case was not set up";

  ASSERT_TRUE(ReplaceFileContent(fs::path(target).u8string(), "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(GetFileAttributesW(target.c_str()) & kSet, kSet);
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

// The access rights of a file, as text; empty when they cannot be read.
std::wstring AccessRights(const std::wstring& path) {
  DWORD size = 0;
  GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<unsigned char> descriptor(size ? size : 1);
  wchar_t* text = nullptr;
  if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size) ||
      !ConvertSecurityDescriptorToStringSecurityDescriptorW(
          descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr))
    return {};
  const std::wstring rights = text;
  LocalFree(text);
  return rights;
}

TEST(FileIoTest, ReplaceKeepsTheAccessRightsOfTheOldFile) {
  TempFolder folder;
  std::wstring target = (folder.Path() / "nolu.ini").wstring();
  ASSERT_TRUE(WriteBytes(target, "old"));
  // Everyone may read it, the owner may do anything, and it inherits nothing.
  PSECURITY_DESCRIPTOR set = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FR;;;WD)(A;;FA;;;OW)",
                                                                   SDDL_REVISION_1, &set, nullptr));
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(set, &present, &dacl, &defaulted);
  const bool applied =
      SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
  LocalFree(set);
  const std::wstring before = AccessRights(target);
  ASSERT_TRUE(applied);
  // Wine answers with rights made from the Unix mode and keeps none of its own.
  if (before.find(L"D:P") == std::wstring::npos)
    GTEST_SKIP() << "this system keeps no access rights set on a file";

  ASSERT_TRUE(ReplaceFileContent(fs::path(target).u8string(), "new"));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(AccessRights(target), before);
}

// Another program holds the file open without sharing its deletion, as a
// scanner does for a moment: the replacement waits and then goes through.
// The holder lets go at the first pause, so the lock is certainly met.
TEST(FileIoTest, ReplaceWaitsOutAMomentsLock) {
  TempFolder folder;
  const std::wstring target = (folder.Path() / "nolu.ini").wstring();
  ASSERT_TRUE(WriteBytes(target, "old"));
  HANDLE holder = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  FaultyFiles files;
  files.onPause = [&holder](int) {
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    holder = INVALID_HANDLE_VALUE;
  };
  const bool replaced = ReplaceFileContent(fs::path(target).u8string(), "new", files);
  if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);

  EXPECT_TRUE(replaced);
  EXPECT_EQ(files.pauses.size(), 1u);
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ListTree(folder.Path()), std::set<std::string>{"nolu.ini"});
}

// A folder whose name holds an unpaired surrogate, which Windows allows and
// UTF-8 cannot hold: its WTF-8 path names that same folder.
TEST(FileIoTest, AFolderNamedWithALoneSurrogateIsWrittenInto) {
  TempFolder folder;
  const std::wstring odd = folder.Path().wstring() + L"\\odd\xD800name";
  if (!CreateDirectoryW(odd.c_str(), nullptr))
    GTEST_SKIP() << "this system makes no folder of such a name (error " << GetLastError() << ")";
  const std::wstring file = odd + L"\\nolu.ini";
  const std::string path = Wtf8FromUtf16(std::u16string(file.begin(), file.end()));
  EXPECT_TRUE(ReplaceFileContent(path, "first"));
  EXPECT_TRUE(ReplaceFileContent(path, "second"));
  std::string content;
  EXPECT_EQ(ReadWholeFile(path, content), FileReadResult::Read);
  EXPECT_EQ(content, "second");
  EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(file.c_str());
  RemoveDirectoryW(odd.c_str());
}

#endif

}  // namespace
