// What a run stopped part way leaves: the confs that stand are those
// whose numbers were printed (a number is printed once the batch holding
// its records is committed), and they must be the native tool's confs,
// byte for byte, with nothing else changed.
#ifndef VANTORIS_TESTS_STANDING_CONFS_HPP
#define VANTORIS_TESTS_STANDING_CONFS_HPP
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/conf_model.hpp"
#include "support/scratch.hpp"

// count names, NAME0001 to NAMEnnnn, a DOS text line each.
bytes numbered_names(int count);

struct printed_run {
    bool banner = false;               // the output starts with the banner's line
    std::vector<std::int64_t> numbers; // the conf numbers printed, in order
    std::string message;               // what follows the last number, if anything
};

// VANTORIS.COM's output (CR LF), taken apart.
printed_run parse_output(const bytes &out);

// The files as the native tool leaves them after a run of the first
// count names of list from template_conf, new confs from start.
conf_files native_after(const conf_files &files, const bytes &list, int count,
                        const std::string &template_conf, const std::string &start);

// dos and native hold the same bytes but inside the records of count
// confs from first (count 0: nowhere), where dos may also end: the
// confs of the batch that met a disk's error, none of whose numbers was
// printed, may have been written in part or not at all.
testing::AssertionResult same_but_confs(const conf_files &dos, const conf_files &native,
                                        std::int64_t first, std::int64_t count);

// Both files byte for byte as they were laid out.
testing::AssertionResult unchanged(const conf_files &after, const conf_files &before);

#endif
