// The entry point of nolu.exe in the MinGW build, in place of the C runtime's
// start-up code. That code (crt2.o and what it pulls in) costs about 8 KiB for
// what this program never uses: argv and the environment, thread-local
// storage callbacks, pseudo-relocations (the link now refuses to need any),
// the report of math errors, and an exception filter that turns a crash into
// a C signal. What of it the program relies on is done here, in its order.
#include <windows.h>

#include <float.h>

#include <cstdlib>

extern "C" void __main();  // libmingw32: runs the static constructors once and
                           // registers their destructors with atexit

namespace {

// What follows the program's own name on the command line, as WinMain's
// lpCmdLine has it.
char* CommandTail() {
  char* text = GetCommandLineA();
  bool quoted = false;
  for (; *text != '\0' && (quoted || (*text != ' ' && *text != '\t')); ++text) {
    if (*text == '"') quoted = !quoted;
  }
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

}  // namespace

// The C runtime's start-up code defines atexit for the program (msvcrt.dll's
// own is not in the import library); __main registers the static destructors
// with it, and exit runs what _onexit holds.
extern "C" int atexit(void (*function)()) {
  return _onexit(reinterpret_cast<_onexit_t>(function)) != nullptr ? 0 : -1;
}

extern "C" [[noreturn]] void NoluStart() {
  // The x87 unit at full precision, as the C runtime leaves it for main.
  _fpreset();
  __main();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
  // exit, not ExitProcess: the destructors registered by __main run first.
  std::exit(WinMain(GetModuleHandleA(nullptr), nullptr, CommandTail(), show));
}
