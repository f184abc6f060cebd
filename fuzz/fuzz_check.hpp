// A fuzz finding: print what broke and abort, so libFuzzer keeps the input.
#ifndef VANTORIS_FUZZ_FUZZ_CHECK_HPP
#define VANTORIS_FUZZ_FUZZ_CHECK_HPP

#include <cstdio>
#include <cstdlib>

// The do/while (0) makes the macro a single statement, so it can stand unbraced before an else.
// Unlike assert under NDEBUG, the condition is evaluated in every build, exactly once, so calls
// with side effects may be passed.
#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

#endif
