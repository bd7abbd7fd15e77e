# A second compiler for the Windows code: clang for 32-bit Windows, with
# mingw-w64's headers and GCC's libstdc++, linked by lld. It is there to catch
# what only GCC accepts, on the way to a Visual Studio build; its executables
# are not run: clang's code and GCC's libstdc++ do not agree on every calling
# convention (a std::string::substr call crashes under Wine).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(NOLU_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${NOLU_MINGW_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${NOLU_MINGW_PREFIX})
set(CMAKE_RC_COMPILER ${NOLU_MINGW_PREFIX}-windres)
set(CMAKE_SYSROOT /usr/${NOLU_MINGW_PREFIX})

# clang does not find Debian's GCC for this target by itself. The posix
# thread model, as in the GCC build (the benchmark driver uses std::thread).
file(GLOB NOLU_MINGW_GCC_DIRS LIST_DIRECTORIES true /usr/lib/gcc/${NOLU_MINGW_PREFIX}/*-posix)
list(SORT NOLU_MINGW_GCC_DIRS COMPARE NATURAL ORDER DESCENDING)
list(GET NOLU_MINGW_GCC_DIRS 0 NOLU_MINGW_GCC)
set(CMAKE_CXX_FLAGS_INIT
    "-fno-ms-extensions -nostdinc++ -isystem ${NOLU_MINGW_GCC}/include/c++ \
-isystem ${NOLU_MINGW_GCC}/include/c++/${NOLU_MINGW_PREFIX} \
-isystem ${NOLU_MINGW_GCC}/include/c++/backward")
set(CMAKE_C_FLAGS_INIT "-fno-ms-extensions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${NOLU_MINGW_GCC} -fuse-ld=lld -static -pthread -Qunused-arguments")

set(CMAKE_FIND_ROOT_PATH /usr/${NOLU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
