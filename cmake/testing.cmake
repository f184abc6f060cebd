# GoogleTest for the tests. Debian's libgtest is built for this machine
# only, so a cross build compiles GoogleTest from Debian's sources
# (package googletest) for its target.
option(VANTORIS_GTEST_FROM_SOURCE "Build GoogleTest from its sources" ${CMAKE_CROSSCOMPILING})
set(VANTORIS_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")

if(VANTORIS_GTEST_FROM_SOURCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # GoogleTest itself names its library GTest::gtest.
  add_subdirectory(${VANTORIS_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# Under an emulator the tests are slow to start, and the tool that the
# process tests run must go through the same emulator. A Windows build's
# tests run under wine and start the tool as a Windows program of their
# own, so they need no launcher.
set(VANTORIS_TEST_PROPERTIES "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(APPEND VANTORIS_TEST_PROPERTIES TIMEOUT 600)
  if(NOT WIN32)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " vantoris_launcher)
    list(APPEND VANTORIS_TEST_PROPERTIES ENVIRONMENT "VANTORIS_TEST_LAUNCHER=${vantoris_launcher}")
  endif()
endif()
