// A fuzz finding: print what broke and abort, so libFuzzer keeps the input.
#ifndef VANTORIS_FUZZ_FUZZ_CHECK_HPP
#define VANTORIS_FUZZ_FUZZ_CHECK_HPP

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// The harness's own trouble, not the code's: its scratch cannot be made
// or written (a full disk, a read-only temporary folder). It says so
// and ends with a status of its own, which .ci/faults tells from a
// finding, and libFuzzer keeps no input for it.
constexpr int fuzz_trouble_status = 3;

#define FUZZ_SCRATCH(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: harness trouble, not a finding: %s\n", __FILE__,          \
                         __LINE__, #condition);                                                    \
            std::_Exit(fuzz_trouble_status);                                                       \
        }                                                                                          \
    } while (0)

#endif
