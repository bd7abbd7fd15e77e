# Compiler settings shared by every target, and the helper that registers a test.

option(NOLU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (native only)" OFF)

add_library(nolu_flags INTERFACE)
# Flags for the program's own code only: its libraries and nolu.exe, not the tests.
add_library(nolu_program_flags INTERFACE)
if(MSVC)
  # /utf-8: the sources are UTF-8 (the Cyrillic labels among them). The CRT's
  # "use the _s form" warnings are off: the benchmark and the tests use
  # fopen and sscanf as the C library has them. Only the compilers get these:
  # rc.exe takes its own options and rejects them.
  target_compile_options(nolu_flags INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:/W4;/WX;/utf-8>")
  target_compile_definitions(nolu_flags INTERFACE _CRT_SECURE_NO_WARNINGS)
  # res/nolu.rc embeds the program's manifest as resource 1; a manifest of the
  # linker's own would collide with it (CVT1100) or be embedded beside it.
  target_link_options(nolu_flags INTERFACE /MANIFEST:NO)
else()
  target_compile_options(nolu_flags INTERFACE -Wall -Wextra -Wshadow -Werror)
endif()

if(WIN32)
  # Win32 headers in their narrow form, as the program talks to the ANSI API;
  # the wide API is used by name where a path or a Cyrillic caption needs it.
  target_compile_definitions(nolu_flags INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX
                                                  _WIN32_WINNT=0x0601 WINVER=0x0601)
  if(NOT MSVC)
    # A tray utility is judged by its size and idle cost, not by its peak speed.
    target_compile_options(nolu_flags INTERFACE -ffunction-sections -fdata-sections
                                                $<$<CONFIG:Release>:-Os>)
    target_link_options(nolu_flags INTERFACE -Wl,--gc-sections)
    # No exceptions, RTTI, unwind tables or thread-safe statics in the
    # program (one GUI thread; nothing in it throws or catches), and string
    # members built in place: then nothing in nolu.exe needs libstdc++'s
    # throwing half or winpthreads. The tests keep all of it for GoogleTest.
    set(program_options -fno-exceptions -fno-rtti -fno-threadsafe-statics
                        -fno-asynchronous-unwind-tables -fno-unwind-tables
                        -include ${CMAKE_CURRENT_LIST_DIR}/local_string_members.h)
    target_compile_options(nolu_program_flags INTERFACE
                           "$<$<COMPILE_LANGUAGE:CXX>:${program_options}>")
  endif()
endif()

# Link-time optimisation of the Release program with MinGW GCC: across its
# libraries the std templates' unused members go and the helpers called once
# are inlined. Its libraries carry both the optimiser's form and plain code,
# so only nolu.exe is optimised at link time; the tests link the plain code
# (a mixed link trips over libstdc++'s once-only statics). Not for clang: its
# executables are only linked, never run. Off, the link map names the object
# each byte comes from (scripts/size-report --objects).
option(NOLU_LTO "Optimise the Release nolu.exe at link time (MinGW GCC)" ON)
set(NOLU_LTO_IN_USE OFF)
if(NOLU_LTO AND WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_BUILD_TYPE STREQUAL "Release")
  set(NOLU_LTO_IN_USE ON)
  target_compile_options(nolu_program_flags INTERFACE -flto -ffat-lto-objects)
  # Every executable names its choice, so none links the optimiser's form by chance.
  # =auto runs the optimiser's partitions as parallel jobs, as plain -flto
  # does only under a make jobserver (and warns that it runs them one by one).
  add_link_options("$<IF:$<BOOL:$<TARGET_PROPERTY:NOLU_LINK_TIME_OPTIMISED>>,-flto=auto,-fno-lto>")
endif()

if(NOLU_SANITIZE AND NOT WIN32)
  target_compile_options(nolu_flags INTERFACE -fsanitize=address,undefined
                                              -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(nolu_flags INTERFACE -fsanitize=address,undefined)
endif()

# A library of this project: the sources of one folder, globbed so that a new
# file is picked up without editing the build.
function(nolu_add_library name)
  cmake_parse_arguments(ARG "" "" "GLOBS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_GLOBS})
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC nolu_flags ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE nolu_program_flags)
endfunction()

# nolu_add_test(NAME SOURCES ... LIBS ... [DESKTOP] [MAIN])
# One GoogleTest executable, registered as one ctest test so each run prints
# the runner's own summary. DESKTOP tests share the one X display, its focus
# and its foreground window, so they never run at the same time. Tests that
# bring their own main() say MAIN and are linked with gtest, not gtest_main.
function(nolu_add_test name)
  cmake_parse_arguments(ARG "DESKTOP;MAIN" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_MAIN)
    target_link_libraries(${name} PRIVATE nolu_flags ${ARG_LIBS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE nolu_flags ${ARG_LIBS} GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=0)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_DESKTOP)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()

# nolu_test_path(VARIABLE PATH): a host path as a test sees it. The Windows
# tests run under Wine, where a Unix path is reachable through the drive Z:.
function(nolu_test_path variable path)
  if(CMAKE_CROSSCOMPILING)
    set(${variable} "Z:${path}" PARENT_SCOPE)
  else()
    set(${variable} "${path}" PARENT_SCOPE)
  endif()
endfunction()
