# cmake -DEXE=path -DLIMIT=bytes -P check_size.cmake: fails when EXE is larger than LIMIT.
if(NOT EXISTS "${EXE}")
  message(FATAL_ERROR "${EXE} does not exist: build the nolu target first.")
endif()
file(SIZE "${EXE}" size)
math(EXPR kib "${LIMIT} / 1024")
if(size GREATER LIMIT)
  message(FATAL_ERROR "${EXE} is ${size} bytes, more than its limit of ${LIMIT} bytes "
                      "(${kib} KiB). scripts/size-report shows what each part of it costs.")
endif()
message("${EXE} is ${size} bytes, within its limit of ${LIMIT} bytes (${kib} KiB).")
