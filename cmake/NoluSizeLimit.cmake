# The most bytes the MinGW Release nolu.exe may have, every resource in it:
# it is one file the user carries around. ctest's nolu_size and the benchmark
# check it; `cmake -P cmake/NoluSizeLimit.cmake` prints it for scripts.
set(NOLU_EXE_SIZE_LIMIT 73728)  # 72 KiB

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${NOLU_EXE_SIZE_LIMIT})
endif()
