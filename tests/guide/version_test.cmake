# The manuals and the guide name the project's version (CMakeLists.txt)
# wherever they name one: each man page's .TH line, the banner and the
# --version lines they show, and the release files the guide lists.
# A version set anew in project() fails here until the texts follow.
#
# cmake -D version=... -D doc=DOC-FOLDER -P version_test.cmake
set(failures "")
foreach(name vantoris.1 vantoris-show.1 vantoris-plan.1 guide.txt)
  file(READ ${doc}/${name} text)
  if(name MATCHES "[.]1$")
    string(REGEX MATCH "^[^\n]*" th "${text}")
    if(NOT th MATCHES "^[.]TH .* \"VANTORIS ${version}\" ")
      string(APPEND failures "\n${name}: its .TH line does not name VANTORIS ${version}: ${th}")
    endif()
  endif()
  # "VANTORIS 1.01" (in roff also with a non-breaking space), and
  # vantoris-1.01-... or vantoris_1.01_... in a release file's name.
  string(REGEX MATCHALL "VANTORIS(\\\\~| )[0-9]+[.][0-9.]*[0-9]|vantoris[-_][0-9]+[.][0-9.]*[0-9]"
         mentions "${text}")
  if(NOT mentions)
    string(APPEND failures "\n${name}: names no version")
  endif()
  foreach(mention IN LISTS mentions)
    string(REGEX REPLACE "^[^0-9]+" "" named "${mention}")
    if(NOT named STREQUAL version)
      string(APPEND failures "\n${name}: '${mention}' is not version ${version}")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "the texts do not name the version of CMakeLists.txt:${failures}")
endif()
