# Each DOS program links the write, commit and gap fill that the table
# in dos/CMakeLists.txt gives it: the tool the real ones, the viewer and
# the dry run none, so that their write fails and, their commit being
# null, file_writes_held() is false. A tool linked without its commit
# would print every conf's number as though DOS wrote through and
# report a full disk only at the close.
#
# cmake -D nm=... -D folder=... -P linked_calls_test.cmake (folder: the
# build folder holding the programs' .elf files)

# PROGRAM SYMBOL yes|no: whether the program defines the function.
set(rows
  "VANTORIS dos_commit(int) yes"
  "VANTORIS dos_fill_gap(int yes"
  "VANSHOW dos_commit(int) no"
  "VANSHOW dos_fill_gap(int no"
  "VANPLAN dos_commit(int) no"
  "VANPLAN dos_fill_gap(int no")
set(failures "")
foreach(row IN LISTS rows)
  string(REPLACE " " ";" row "${row}")
  list(GET row 0 program)
  list(GET row 1 symbol)
  list(GET row 2 wanted)
  execute_process(COMMAND ${nm} -C --defined-only ${folder}/${program}.elf
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${nm} could not read ${program}.elf")
  endif()
  string(FIND "${symbols}" " ${symbol}" at)
  if(at EQUAL -1)
    set(defined no)
  else()
    set(defined yes)
  endif()
  if(NOT defined STREQUAL wanted)
    string(APPEND failures "\n${program}.COM defines ${symbol}: ${defined}, wanted: ${wanted}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the DOS programs do not link the calls dos/CMakeLists.txt gives them:${failures}")
endif()
