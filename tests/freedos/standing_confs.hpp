// What a run stopped part way leaves: the confs that stand are those
// whose numbers were printed before the one that failed (or, after
// Ctrl-C, every number printed), and they must be the native tool's
// confs, byte for byte, with nothing else changed.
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

// dos and native hold the same bytes but inside conf's records (conf <
// 0: nowhere), where dos may also end: the failing conf's records may
// have been written in part.
testing::AssertionResult same_but_conf(const conf_files &dos, const conf_files &native,
                                       std::int64_t conf);

// Both files byte for byte as they were laid out.
testing::AssertionResult unchanged(const conf_files &after, const conf_files &before);

#endif
