# The FreeDOS runs of the dos preset, each group a test of its own so
# that they run side by side. The boot floppy is test data beside the
# project (the CI clone sits beside shared/, as /work/main does); a
# missing floppy or emulator fails these tests, it does not skip them.
set(VANTORIS_FREEDOS_IMAGE "${PROJECT_SOURCE_DIR}/../shared/freedos/boot.img" CACHE FILEPATH
  "The FreeDOS boot floppy that the FreeDOS runs boot copies of")

if(BUILD_TESTING)
  set(freedos_runs ${CMAKE_BINARY_DIR}/native/tests/freedos/vantoris_freedos_runs
    --native=${CMAKE_BINARY_DIR}/native/vantoris
    --example=${CMAKE_BINARY_DIR}/native/vantoris_example
    --com=${CMAKE_BINARY_DIR}/VANTORIS.COM
    --native-show=${CMAKE_BINARY_DIR}/native/vantoris-show
    --show-com=${CMAKE_BINARY_DIR}/VANSHOW.COM
    --native-plan=${CMAKE_BINARY_DIR}/native/vantoris-plan
    --plan-com=${CMAKE_BINARY_DIR}/VANPLAN.COM
    --errto=${CMAKE_BINARY_DIR}/ERRTO.COM
    --room=${CMAKE_BINARY_DIR}/ROOM.COM
    --criterr=${CMAKE_BINARY_DIR}/CRITERR.COM
    --hold=${CMAKE_BINARY_DIR}/HOLD.COM
    --fake-dos=${CMAKE_BINARY_DIR}/FAKEDOS.COM
    --boot=${VANTORIS_FREEDOS_IMAGE})
  # NAME FILTER SECONDS
  function(freedos_test name filter seconds)
    add_test(NAME freedos.${name} COMMAND ${freedos_runs} --gtest_filter=${filter})
    set_tests_properties(freedos.${name} PROPERTIES TIMEOUT ${seconds})
  endfunction()
  freedos_test(tables "freedos/freedos_table.*" 300)
  freedos_test(disk_errors "freedos_disk_error.*" 300)
  freedos_test(runs "freedos_run.*:freedos/freedos_ctrl_c.*" 300)
  freedos_test(far "freedos_far.*:-freedos_far.last_conf_within_4_gib_on_fat32" 300)
  freedos_test(fat32_edge "freedos_far.last_conf_within_4_gib_on_fat32" 600)
  freedos_test(closed_handles "freedos/freedos_closed_handles.*" 300)
  freedos_test(start_up "freedos/freedos_dos_version.*:freedos_start_up.*" 300)
  freedos_test(room "freedos_room.*" 300)
  freedos_test(critical_error "freedos_critical_error.*" 300)
  freedos_test(dos_calls "freedos/freedos_dos_answers.*:freedos_dos_calls.*" 300)
  freedos_test(programs "freedos/freedos_program.*:freedos_viewer.*" 300)
  freedos_test(held_open "freedos/freedos_held_open.*" 300)
  # The guide's DOS folder lines, as a batch file holds them.
  add_test(NAME guide.dos_loop
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/dos_loop.sh ${PROJECT_SOURCE_DIR}/doc/guide.txt
            ${VANTORIS_FREEDOS_IMAGE} ${CMAKE_BINARY_DIR}/VANSHOW.COM
            ${CMAKE_BINARY_DIR}/native/vantoris ${CMAKE_BINARY_DIR}/native/vantoris_example)
  set_tests_properties(guide.dos_loop PROPERTIES TIMEOUT 300)
  # The guide's whole VANPLAN batch file, each of its ways, under FreeDOS
  # and under DOSBox.
  foreach(emulator freedos dosbox)
    add_test(NAME guide.dos_batch_${emulator}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/dos_batch.sh ${emulator}
              ${PROJECT_SOURCE_DIR}/doc/guide.txt ${CMAKE_BINARY_DIR}/native/vantoris
              ${CMAKE_BINARY_DIR}/native/vantoris_example ${CMAKE_BINARY_DIR}/VANTORIS.COM
              ${CMAKE_BINARY_DIR}/VANPLAN.COM ${VANTORIS_FREEDOS_IMAGE})
    set_tests_properties(guide.dos_batch_${emulator} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
