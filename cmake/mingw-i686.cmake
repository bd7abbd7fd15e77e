# Cross build for 32-bit Windows with Debian's mingw-w64. The posix thread
# model is needed by GoogleTest (std::condition_variable); nolu.exe itself
# references no thread primitive, so no winpthreads is linked into it.
# Everything is linked statically so the executables need no mingw DLL at
# run time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(NOLU_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${NOLU_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NOLU_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${NOLU_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NOLU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs every Windows test executable under Wine, through a wrapper that
# keeps Wine's background processes off ctest's output pipe.
find_program(NOLU_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
