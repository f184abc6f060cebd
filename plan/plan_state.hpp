// What the dry run gathers in its one pass over the files: what today
// stands at each new conf's place, and what the list held.
#ifndef VANTORIS_PLAN_PLAN_STATE_HPP
#define VANTORIS_PLAN_PLAN_STATE_HPP

#include <cstddef>
#include <cstdint>

#include "conffiles/conf_list.hpp"
#include "conffiles/record_count.hpp"
#include "host/output.hpp"
#include "plan/list_bytes.hpp"

struct conf_range {
    std::int64_t first;
    std::int64_t last;
};

// The summary names this many runs of overwritten numbers, then says
// that there are more.
constexpr std::size_t overwritten_ranges_max = 8;

struct plan_state {
    std::uint64_t data_size;
    std::uint64_t ext_size;
    record_count data_confs; // what each file holds today
    record_count ext_confs;
    std::int64_t made; // confs the run would make, first to last
    std::int64_t first;
    std::int64_t last;
    std::int64_t overwritten;
    conf_range overwritten_ranges[overwritten_ranges_max];
    std::size_t range_count;
    bool more_ranges; // overwritten confs beyond the ranges kept
    std::int64_t names_cut;
    std::int64_t first_cut;
    std::int64_t names_cut_in_sequence;
    std::int64_t first_cut_in_sequence;
    list_bytes bytes;
    list_watch watch;
};

#endif
