// The save of the settings, as the program makes it at its close, in a
// process of its own for save_crash_test to kill:
//   save_crash_child <nolu.ini> <call> <event> <go>
// Before the file-system call numbered <call> (0: none) it sets the event
// <event> and waits for the event <go>, so the test can kill it there or a
// moment later. The exit code is the number of calls the save made.
#include <windows.h>

#include <cstdlib>

#include "store/ini_file.h"
#include "store/settings_keys.h"
#include "tests/native/store/faulty_files.h"

int main(int argc, char** argv) {
  if (argc != 5) return -1;
  const int stopAt = std::atoi(argv[2]);
  const HANDLE reached = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
  const HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
  if (!reached || !go) return -1;

  FaultyFiles files;
  files.beforeCall = [&](int call) {
    if (call != stopAt) return;
    SetEvent(reached);
    WaitForSingleObject(go, INFINITE);
  };
  IniFile ini(argv[1], kSettingsSection, true, files);
  int value = 0;
  for (const SettingsKeyName& key : kSettingsKeys) ini.ExchangeInt(key.name, 1000 + value++);
  if (!ini.Commit()) return -2;
  return files.calls;
}
