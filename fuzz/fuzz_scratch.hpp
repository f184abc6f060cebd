// The whole-run targets' scratch files, written and read back whole
// with the tests' helpers; where the disk refuses, the harness's own
// trouble (FUZZ_SCRATCH), not a finding.
#ifndef VANTORIS_FUZZ_FUZZ_SCRATCH_HPP
#define VANTORIS_FUZZ_FUZZ_SCRATCH_HPP

#include <exception>
#include <string>

#include "fuzz_check.hpp"
#include "support/scratch.hpp"

// False where the disk refused to take the file whole.
inline bool scratch_written(const std::string &path, const bytes &data)
{
    try {
        write_bytes(path, data);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

inline bytes scratch_read(const std::string &path)
{
    bytes data;
    bool read = true;
    try {
        data = read_bytes(path);
    } catch (const std::exception &) {
        read = false;
    }
    FUZZ_SCRATCH(read);
    return data;
}

#endif
