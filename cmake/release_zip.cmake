# Makes the release archive and its checksum, the same bytes from the same
# commit wherever and whenever it runs:
#   cmake -DNOLU_EXE=<nolu.exe> -DNOLU_SOURCE_DIR=<top> -DNOLU_VERSION=<x.y.z>
#         -DNOLU_OUTPUT_DIR=<folder> [-DNOLU_ZIP=<zip>] -P release_zip.cmake
# gives <folder>/nolu-<version>-win32.zip, one folder nolu-<version>/ with
# nolu.exe, README.txt and LICENSE (both with CR LF line ends), and
# <folder>/nolu-<version>-win32.zip.sha256.
#
# CMake's own archives (cmake -E tar, CPack) copy each file's access and
# change times from the disk into the entries, so Info-ZIP's zip makes it:
# -X leaves out the owner and the extra time fields, and every entry gets the
# mode and the date set here, in UTC.

foreach(var NOLU_EXE NOLU_SOURCE_DIR NOLU_VERSION NOLU_OUTPUT_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "release_zip: ${var} is not set")
  endif()
endforeach()
if(NOT NOLU_ZIP)
  find_program(NOLU_ZIP zip)
endif()
if(NOT NOLU_ZIP)
  message(FATAL_ERROR "release_zip: no 'zip' program (Debian: apt-get install zip, as scripts/setup does)")
endif()

set(guide ${NOLU_SOURCE_DIR}/docs/README.txt)
set(licence ${NOLU_SOURCE_DIR}/LICENSE)

# The entries are dated from the commit: SOURCE_DATE_EPOCH when the caller
# sets it, else the commit's time, else (a source tree without git, such as
# an unpacked archive of the commit) the newest time among the packed sources.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
set(epoch_from "SOURCE_DATE_EPOCH")
if(epoch STREQUAL "")
  find_program(git_program git)
  # Only a repository whose top is the source tree dates it: an unpacked
  # archive may lie inside some other repository.
  if(git_program)
    execute_process(COMMAND ${git_program} -C ${NOLU_SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    file(REAL_PATH ${NOLU_SOURCE_DIR} source_top)
    if(git_status EQUAL 0 AND EXISTS "${git_top}")
      file(REAL_PATH "${git_top}" git_top)
    endif()
    if(git_status EQUAL 0 AND git_top STREQUAL source_top)
      execute_process(COMMAND ${git_program} -C ${NOLU_SOURCE_DIR} log -1 --format=%ct
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE git_status ERROR_QUIET)
      if(NOT git_status EQUAL 0)
        set(epoch "")
      endif()
      set(epoch_from "the commit")
    endif()
  endif()
endif()
if(epoch STREQUAL "")
  set(epoch 0)
  foreach(source ${guide} ${licence} ${NOLU_SOURCE_DIR}/CMakeLists.txt)
    file(TIMESTAMP ${source} source_time "%s" UTC)
    if(source_time GREATER epoch)
      set(epoch ${source_time})
    endif()
  endforeach()
  set(epoch_from "the newest source file (no git)")
endif()
if(NOT epoch MATCHES "^[0-9]+$" OR epoch LESS 315532800)
  # A zip entry's date cannot be before 1980.
  message(FATAL_ERROR "release_zip: no usable date for the entries (${epoch} from ${epoch_from})")
endif()

set(top nolu-${NOLU_VERSION})
set(archive_name nolu-${NOLU_VERSION}-win32.zip)
set(staging ${NOLU_OUTPUT_DIR}/release-staging)
set(archive ${NOLU_OUTPUT_DIR}/${archive_name})

file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging}/${top})
file(COPY_FILE ${NOLU_EXE} ${staging}/${top}/nolu.exe)
# Notepad before Windows 10 shows a text file's lines only with CR LF ends,
# whatever ends the checkout gave it.
# The guide names the version as @NOLU_VERSION@.
function(copy_with_crlf source destination)
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${text}")
endfunction()
copy_with_crlf(${guide} ${staging}/${top}/README.txt)
copy_with_crlf(${licence} ${staging}/${top}/LICENSE)

set(regular OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(runnable ${regular} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(CHMOD ${staging}/${top} ${staging}/${top}/nolu.exe PERMISSIONS ${runnable})
file(CHMOD ${staging}/${top}/README.txt ${staging}/${top}/LICENSE PERMISSIONS ${regular})

# The entries in this order, the folder first.
set(entries ${top}/ ${top}/nolu.exe ${top}/README.txt ${top}/LICENSE)
execute_process(COMMAND touch -h -d @${epoch} ${entries} WORKING_DIRECTORY ${staging}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "release_zip: could not date the files in ${staging}")
endif()

# zip adds to an archive that exists, and reads default options from ZIPOPT
# and ZIP; the DOS time of an entry is local time, so the zone is UTC.
file(REMOVE ${archive} ${archive}.sha256)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZIPOPT --unset=ZIP TZ=UTC
                        ${NOLU_ZIP} -X -9 -q ${archive} ${entries}
                WORKING_DIRECTORY ${staging} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "release_zip: zip failed (${status})")
endif()
file(REMOVE_RECURSE ${staging})

# The form sha256sum -c reads: the hash, two spaces, the file name.
file(SHA256 ${archive} hash)
file(WRITE ${archive}.sha256 "${hash}  ${archive_name}\n")
message(STATUS "release: entries dated ${epoch} (seconds since 1970, UTC), from ${epoch_from}")
message(STATUS "release: ${archive}")
message(STATUS "release: ${archive}.sha256, SHA-256 ${hash}")
