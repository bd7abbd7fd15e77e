# nolu.exe is one file the user carries around, every resource in it; a size is
# exact, so its limit is checked. The limit holds for the MinGW Release build.
if(NOT MSVC AND CMAKE_BUILD_TYPE STREQUAL "Release")
  add_test(NAME nolu_size
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:nolu> -DLIMIT=73728
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/check_size.cmake)
endif()
