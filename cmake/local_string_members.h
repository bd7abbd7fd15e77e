// Forced into every source of the program's libraries (MinGW build only).
// libstdc++ declares std::string and std::wstring as explicitly instantiated
// in the library, so any use links its whole string-inst.o or wstring-inst.o
// (30 KiB each, built with exceptions, which pull in the unwinder). With the
// declaration off, each source instantiates the members it uses, built with
// this program's flags, and the linker keeps only those. This is the value
// libstdc++ itself sets when _GLIBCXX_ASSERTIONS is on.
#if defined(__has_include) && __has_include(<bits/c++config.h>)
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
#endif
