# The application manifest at work: the tool opens file names whose
# letters lie outside every ANSI code page, deep in a folder whose path
# is longer than 260 characters, makes the same confs as with plain
# names, and names an argument in a message as it was given; the conf
# viewer lists those files, and the dry run plans on them, as each does
# on the plain ones. Without the UTF-8 code page the names reach the C
# library as '?' and the run fails.
#
# cmake -D emulator=... -D tool=... -D show=... -D plan=... -D example=... -D version=...
#       -D work=... -P manifest_test.cmake
# (emulator: the command that runs a Windows program here, words
# separated by '|'; empty on Windows itself; version: the project's)
string(REPLACE "|" ";" emulator "${emulator}")

function(run_in dir expected_output)
  execute_process(COMMAND ${emulator} ${ARGN} WORKING_DIRECTORY ${dir}
                  OUTPUT_VARIABLE output RESULT_VARIABLE status)
  # The banner's line end is not at issue here (CMake may drop the CR).
  string(REPLACE "\r" "" output "${output}")
  if(NOT output STREQUAL expected_output)
    message(FATAL_ERROR "${ARGN} in ${dir}: exit ${status}, printed '${output}', not '${expected_output}'")
  endif()
endfunction()

set(banner "VANTORIS ${version}")
set(made "${banner}\n3 4 5 6 ")
file(REMOVE_RECURSE ${work})

# The same confs from files of plain names ...
file(MAKE_DIRECTORY ${work}/plain)
run_in(${work}/plain "" ${example} .)
run_in(${work}/plain "${made}" ${tool} cnames.@@@ cnames.add conflist.txt 1 3)

# ... and from copies of the example files under Cyrillic, Greek and
# CJK names. The folder is made here: wine cannot start a program in it.
string(REPEAT "Κατάλογος-" 12 long_part)
set(deep ${long_part}/${long_part}/${long_part})
file(MAKE_DIRECTORY ${work}/${deep})
run_in(${work} "" ${example} .)
set(data "${deep}/данные.@@@")
set(ext "${deep}/追加.add")
set(list "${deep}/名单.txt")
file(RENAME ${work}/cnames.@@@ ${work}/${data})
file(RENAME ${work}/cnames.add ${work}/${ext})
file(RENAME ${work}/conflist.txt ${work}/${list})
string(LENGTH "${work}/${list}" deep_length)
if(deep_length LESS_EQUAL 260)
  message(FATAL_ERROR "the deep path has only ${deep_length} characters")
endif()
run_in(${work} "${made}" ${tool} ${data} ${ext} ${list} 1 3)

foreach(pair "cnames.@@@|${data}" "cnames.add|${ext}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 plain_name)
  list(GET pair 1 letters_name)
  file(SHA256 ${work}/plain/${plain_name} plain_sum)
  file(SHA256 ${work}/${letters_name} letters_sum)
  if(NOT plain_sum STREQUAL letters_sum)
    message(FATAL_ERROR "${letters_name} differs from ${plain_name} after the same run")
  endif()
endforeach()

# A message names the file as given, letters and all.
set(missing "${deep}/Ελλάς.@@@")
run_in(${work} "${banner}\nUnable to open ${missing}" ${tool} ${missing} ${ext} ${list} 1 3)

# The conf viewer and the dry run carry the same manifest: each prints
# for those files what it prints for the plain ones (what the plain
# files give is checked to be a listing and a plan first).
function(on_plain_files what expected_part)
  execute_process(COMMAND ${emulator} ${ARGN} WORKING_DIRECTORY ${work}/plain
                  OUTPUT_VARIABLE printed RESULT_VARIABLE status)
  string(REPLACE "\r" "" printed "${printed}")
  if(NOT status EQUAL 0 OR NOT printed MATCHES "${expected_part}")
    message(FATAL_ERROR "${what} on the plain files: exit ${status}, printed '${printed}'")
  endif()
  set(plain_printed "${printed}" PARENT_SCOPE)
endfunction()
on_plain_files(vantoris-show "Sinclair ZX Spectrum" ${show} cnames.@@@ cnames.add)
run_in(${work} "${plain_printed}" ${show} ${data} ${ext})
on_plain_files(vantoris-plan "\nverdict: clean" ${plan} cnames.@@@ cnames.add conflist.txt 1 7)
run_in(${work} "${plain_printed}" ${plan} ${data} ${ext} ${list} 1 7)
