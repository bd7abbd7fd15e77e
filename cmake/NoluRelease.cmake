# The release archive for Windows users, nolu-<version>-win32.zip with its
# .sha256 beside it in the build folder: `cmake --build <build> --target package`.
# cmake/release_zip.cmake says what goes in and why it is made the way it is.

find_program(NOLU_ZIP zip)
# CPack made the archive before; its config left in a build folder reserves
# the target's name.
file(REMOVE ${PROJECT_BINARY_DIR}/CPackConfig.cmake ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)
set(release_zip_args -DNOLU_EXE=$<TARGET_FILE:nolu> -DNOLU_SOURCE_DIR=${PROJECT_SOURCE_DIR}
                     -DNOLU_VERSION=${PROJECT_VERSION} -DNOLU_OUTPUT_DIR=${PROJECT_BINARY_DIR}
                     -DNOLU_ZIP=${NOLU_ZIP})
add_custom_target(package
                  COMMAND ${CMAKE_COMMAND} ${release_zip_args}
                          -P ${CMAKE_CURRENT_LIST_DIR}/release_zip.cmake
                  DEPENDS nolu ${PROJECT_SOURCE_DIR}/docs/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
                  COMMENT "Making nolu-${PROJECT_VERSION}-win32.zip and its checksum"
                  VERBATIM)
