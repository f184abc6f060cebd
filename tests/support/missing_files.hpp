// Which of a run's three files a test leaves out, ORed together: the
// fixtures lay out the rest, and a refused run is to find these missing.
#ifndef VANTORIS_TESTS_MISSING_FILES_HPP
#define VANTORIS_TESTS_MISSING_FILES_HPP

constexpr unsigned none_missing = 0;
constexpr unsigned data_file_missing = 1;
constexpr unsigned ext_file_missing = 2;
constexpr unsigned list_missing = 4;

#endif
