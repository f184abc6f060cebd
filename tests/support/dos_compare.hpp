// What VANTORIS.COM left, held to what the native tool left.
#ifndef VANTORIS_TESTS_DOS_COMPARE_HPP
#define VANTORIS_TESTS_DOS_COMPARE_HPP
#include <gtest/gtest.h>
#include <string>

#include "support/dos_cases.hpp"
#include "support/dos_reference.hpp"
#include "support/scratch.hpp"

// Equal sizes and bytes, reading only where either file holds data: a
// far case's files are 4 GiB, almost all of it a gap that reads as zeros.
testing::AssertionResult same_file(const std::string &a, const std::string &b);

// The file holds image, checked by its size first (it may have grown far).
testing::AssertionResult holds(const std::string &path, const bytes &image);

// LF made CR LF, as DOS prints line ends.
bytes with_crlf(const bytes &text);

// The case's run in dos (its folder after the run, printed its output)
// leaves what the native tool left in native: the same files, the same
// output up to CR LF and the same exit status; or, for a case with
// dos_out, that output, status 1 and the files unchanged.
void expect_as_native(const dos_case &c, const native_result &expected, const std::string &native,
                      const std::string &dos, const bytes &printed);

#endif
