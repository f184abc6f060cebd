// A table of file calls for the seam under the file-access layer: every
// call goes on to the host's own, but the Nth call of one kind fails,
// and each call is logged with the file it concerns, so that a test
// knows what a run did and what its failure must say.
#ifndef VANTORIS_TESTS_FAILING_CALLS_HPP
#define VANTORIS_TESTS_FAILING_CALLS_HPP

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/scratch.hpp"

// file_open_existing and file_open_list are both opens; file_size and
// file_same come with the opens, before anything is read.
// commit and flush_all come only from a table that holds writes back, as
// DOS does; flush_all tells no failure, so no test fails it.
enum class call_kind { open, size, same, seek, read, write, close, commit, flush_all };
constexpr call_kind call_kinds[] = {call_kind::open,  call_kind::size,  call_kind::same,
                                    call_kind::seek,  call_kind::read,  call_kind::write,
                                    call_kind::close, call_kind::commit};

const char *call_kind_name(call_kind kind);

struct file_call {
    call_kind kind;
    int file;     // the argument concerned, 0 to 2; for same, the later of the two
    long printed; // bytes the run had printed when the call was made
    bool failed;
    std::uint64_t at; // write: the position written
    bytes data;       // write: the bytes handed over
};

// While it lives, every file_* call goes through its table. The files
// are known by the three paths given; nth 0 fails no call. A failed call
// does nothing, but for a close: that still closes the handle, as a
// close that fails on POSIX or Windows has. With writes_held the table
// has a commit, as DOS's has, which does nothing but fail when chosen.
// The then_nth call of then_kind fails too, for a failure on the way
// out of another. With stops, the failing call sets the stop flag too,
// as Ctrl-C ends a DOS gap fill between two blocks; the flag is cleared
// at the end.
class failing_calls {
public:
    failing_calls(const std::vector<std::string> &paths, call_kind kind, int nth,
                  bool writes_held = false, call_kind then_kind = call_kind::open, int then_nth = 0,
                  bool stops = false);
    ~failing_calls();
    failing_calls(const failing_calls &) = delete;
    failing_calls &operator=(const failing_calls &) = delete;

    // Every call made, in order.
    const std::vector<file_call> &log() const;
};

// The failing-call tests' walk over a clean run's log: each call, kind
// by kind in the order of call_kinds and in order within its kind, as
// check(index, call, nth): its index in the log and its number among its
// kind's calls, from 1, the nth that a table failing that kind fails.
// Each check is traced with the call's name; the walk ends after the
// first check that fails, which says enough.
template <typename each_call>
void for_each_call_to_fail(const std::vector<file_call> &log, each_call check)
{
    for (call_kind kind : call_kinds) {
        int nth = 0;
        for (std::size_t index = 0; index < log.size(); index++) {
            const file_call &call = log[index];
            if (call.kind != kind)
                continue;
            nth++;
            SCOPED_TRACE(std::string("failing ") + call_kind_name(kind) + " " +
                         std::to_string(nth));
            ASSERT_GE(call.file, 0) << "a call on a file the run was not given";
            ASSERT_GE(call.printed, 0);
            check(index, call, nth);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

#endif
