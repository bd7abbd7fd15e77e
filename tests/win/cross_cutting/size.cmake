# A size is exact, so nolu.exe's limit (cmake/NoluSizeLimit.cmake) is checked.
# It holds for the MinGW Release build.
if(NOT MSVC AND CMAKE_BUILD_TYPE STREQUAL "Release")
  add_test(NAME nolu_size
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:nolu> -DLIMIT=${NOLU_EXE_SIZE_LIMIT}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/check_size.cmake)
endif()
