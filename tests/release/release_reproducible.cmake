# See CMakeLists.txt here. Fails with a message naming what differs.
cmake_policy(VERSION 3.25)

set(archive_name nolu-${NOLU_VERSION}-win32.zip)
set(top nolu-${NOLU_VERSION})
set(first ${NOLU_WORK_DIR}/first)
# Longer than the first build's path and with a blank in it, so a path that
# leaks into a file changes its bytes or its length.
set(second_build "${NOLU_WORK_DIR}/a second build folder elsewhere")
set(second_sources "${second_build}/sources")
set(second_out "${second_build}/out")
file(REMOVE_RECURSE ${NOLU_WORK_DIR})
file(MAKE_DIRECTORY ${first})

# A file's bytes as "xx " each, so a search cannot match across two bytes.
function(spaced_hex text result)
  string(REGEX REPLACE "(..)" "\\1 " spaced "${text}")
  set(${result} "${spaced}" PARENT_SCOPE)
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# The first archive, from this build's nolu.exe.
run(${CMAKE_COMMAND} -DNOLU_EXE=${NOLU_EXE} -DNOLU_SOURCE_DIR=${NOLU_SOURCE_DIR}
    -DNOLU_VERSION=${NOLU_VERSION} -DNOLU_OUTPUT_DIR=${first} -DNOLU_ZIP=${NOLU_ZIP}
    -P ${NOLU_SOURCE_DIR}/cmake/release_zip.cmake)
if(NOT run_output MATCHES "entries dated ([0-9]+) ")
  message(FATAL_ERROR "the archive step named no date:\n${run_output}")
endif()
set(epoch ${CMAKE_MATCH_1})

# The second: the source tree copied to another folder (git's own files
# stay behind, so the date has to come from the caller, as for a tree without
# git), built in another time zone with a umask that leaves group and others
# nothing.
file(MAKE_DIRECTORY "${second_sources}")
foreach(item CMakeLists.txt LICENSE app bench cmake core docs measure res store tests ui)
  file(COPY ${NOLU_SOURCE_DIR}/${item} DESTINATION "${second_sources}")
endforeach()
set(second_env ${CMAKE_COMMAND} -E env TZ=LINT-14 SOURCE_DATE_EPOCH=${epoch})
run(${second_env} sh -c "umask 077 && exec \"$0\" \"$@\"" ${CMAKE_COMMAND}
    -S "${second_sources}" -B "${second_out}" -DCMAKE_TOOLCHAIN_FILE=${NOLU_TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release -DNOLU_TESTS=OFF)
run(${second_env} sh -c "umask 077 && exec \"$0\" \"$@\"" ${CMAKE_COMMAND}
    --build "${second_out}" --target package -j4)

function(expect_same what a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}" RESULT_VARIABLE differ)
  if(differ)
    file(SHA256 "${a}" hash_a)
    file(SHA256 "${b}" hash_b)
    message(SEND_ERROR "${what} differ between the two builds:\n  ${a}  ${hash_a}\n  ${b}  ${hash_b}")
  endif()
endfunction()
expect_same("nolu.exe" ${NOLU_EXE} "${second_out}/app/nolu.exe")
expect_same("the archives" ${first}/${archive_name} "${second_out}/${archive_name}")
expect_same("the checksum files" ${first}/${archive_name}.sha256
            "${second_out}/${archive_name}.sha256")

# What is in it: one folder with the three files, in this order.
run(${CMAKE_COMMAND} -E tar tf ${first}/${archive_name})
string(REPLACE "\n" ";" entries "${run_output}")
list(FILTER entries EXCLUDE REGEX "^$")
set(expected ${top}/ ${top}/nolu.exe ${top}/README.txt ${top}/LICENSE)
if(NOT entries STREQUAL expected)
  message(SEND_ERROR "the archive holds '${entries}', not '${expected}'")
endif()

# The checksum file as sha256sum -c reads it.
file(SHA256 ${first}/${archive_name} hash)
file(READ ${first}/${archive_name}.sha256 checksum_line)
if(NOT checksum_line STREQUAL "${hash}  ${archive_name}\n")
  message(SEND_ERROR "the checksum file reads '${checksum_line}', not the archive's hash and name")
endif()

# Unpacked in UTC, each entry has the date of the commit (a zip entry keeps
# even seconds, rounded either way); the guide and the licence have CR LF line ends only, and
# the guide names this version.
set(unpacked ${NOLU_WORK_DIR}/unpacked)
file(ARCHIVE_EXTRACT INPUT ${first}/${archive_name} DESTINATION ${unpacked})
foreach(file nolu.exe README.txt LICENSE)
  file(TIMESTAMP ${unpacked}/${top}/${file} stamp "%s" UTC)
  math(EXPR off_by "${stamp} - ${epoch}")
  if(off_by LESS -1 OR off_by GREATER 1)
    message(SEND_ERROR "${file} is dated ${stamp}, not ${epoch}")
  endif()
endforeach()
foreach(file README.txt LICENSE)
  file(READ ${unpacked}/${top}/${file} text HEX)
  spaced_hex("${text}" bytes)
  string(REPLACE "0d 0a " "" without_crlf "${bytes}")
  if(without_crlf MATCHES "(0d|0a) ")
    message(SEND_ERROR "${file} has a line end other than CR LF")
  endif()
endforeach()
file(READ ${unpacked}/${top}/README.txt guide)
if(NOT guide MATCHES "nolu-${NOLU_VERSION}-win32.zip" OR guide MATCHES "@")
  message(SEND_ERROR "the guide does not name ${archive_name}")
endif()

# No folder of either build in nolu.exe.
file(READ ${NOLU_EXE} exe HEX)
spaced_hex("${exe}" exe)
foreach(folder ${NOLU_SOURCE_DIR} "${second_sources}" ${first})
  string(HEX "${folder}" folder_hex)
  spaced_hex("${folder_hex}" folder_hex)
  string(FIND "${exe}" "${folder_hex}" at)
  if(NOT at EQUAL -1)
    message(SEND_ERROR "nolu.exe holds the path ${folder}")
  endif()
endforeach()
