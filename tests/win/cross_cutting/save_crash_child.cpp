// The save of the settings, as the program makes it at its close, in a
// process of its own for save_crash_test to kill:
//   save_crash_child <nolu.ini> <call> <event> <go> <way> <outcome>
// Before the file-system call numbered <call> (0: none) it sets the event
// <event> and waits for the event <go>, so the test can kill it there or a
// moment later. <way> is "rename" or "replace" (ReplaceFileW). <outcome>
// "lost" makes the replacement take the old file away and fail, and the
// rename after it fail too, as Windows documents they may. The exit code is
// the number of calls the save made, negative when it did not save.
#include <windows.h>

#include <cstdlib>
#include <string_view>

#include "store/ini_file.h"
#include "store/settings_keys.h"
#include "tests/native/store/faulty_files.h"

int main(int argc, char** argv) {
  if (argc != 7) return -1000;
  const int stopAt = std::atoi(argv[2]);
  const HANDLE reached = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
  const HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
  if (!reached || !go) return -1000;
  ChooseReplaceWay(std::string_view(argv[5]) == "replace" ? ReplaceWay::Replace
                                                          : ReplaceWay::Rename);

  FaultyFiles files;
  if (std::string_view(argv[6]) == "lost") {
    files.refused[FaultyFiles::Call::Replace] = FileError::Failed;
    files.failedReplaceRemovesTarget = true;
    files.refused[FaultyFiles::Call::Rename] = FileError::Failed;
  }
  files.beforeCall = [&](int call) {
    if (call != stopAt) return;
    SetEvent(reached);
    WaitForSingleObject(go, INFINITE);
  };
  IniFile ini(argv[1], kSettingsSection, true, files);
  int value = 0;
  for (const SettingsKeyName& key : kSettingsKeys) ini.ExchangeInt(key.name, 1000 + value++);
  return ini.Commit() ? files.calls : -files.calls;
}
