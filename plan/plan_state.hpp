// What the dry run gathers in its one pass over the files: what today
// stands at each new conf's place, what the list held, and how far the
// host lets each file grow.
#ifndef VANTORIS_PLAN_PLAN_STATE_HPP
#define VANTORIS_PLAN_PLAN_STATE_HPP

#include <cstddef>
#include <cstdint>

#include "conffiles/conf_list.hpp"
#include "conffiles/record_files.hpp"
#include "host/file_access.hpp"
#include "host/output.hpp"
#include "plan/list_bytes.hpp"

// What the run would meet at a conf's place: no byte of either record
// (fresh), both records whole and all zero (gap), both whole and not
// all zero (existing), or anything else: one file holds the conf, or a
// file ends inside its record (partial).
enum class place_kind { fresh, gap, existing, partial };
constexpr std::size_t place_kinds = 4;

struct kind_count {
    std::int64_t count;
    std::int64_t first;
    std::int64_t last;
};

struct conf_range {
    std::int64_t first;
    std::int64_t last;
};

// Runs of overwritten numbers kept for the summary and the verdict,
// which name as many as fit a line.
constexpr std::size_t overwritten_ranges_max = 8;

// A host's limit a file would pass: the file size limit, the volume's
// largest file, its free space.
enum class limit { none, size, volume, space };

// The record files as the run would leave them, conf by conf: each
// one's size, and the free bytes left on each volume; two files on one
// volume draw on one pool.
struct room_track {
    std::uint64_t size[2]; // the conf data file's, then the extension file's
    room_figure free[2];   // what each pool has left
    int pool[2];           // each file's pool: 1 for an extension file on a volume of its own
};

// How the dry run ends, the exit status's ground.
enum class plan_outcome { done, refused, stopped, trouble };

struct plan_state {
    record_files files;
    std::int64_t made; // confs the run would make, first to last
    std::int64_t first;
    std::int64_t last;
    kind_count kinds[place_kinds];
    std::int64_t overwritten; // existing and partial: bytes of them are lost
    conf_range overwritten_ranges[overwritten_ranges_max];
    std::size_t range_count;
    bool more_ranges; // overwritten confs beyond the ranges kept
    std::int64_t names_cut;
    std::int64_t first_cut;
    std::int64_t names_cut_in_sequence;
    std::int64_t first_cut_in_sequence;
    list_bytes bytes;
    list_watch watch;
    bool list_not_regular; // a pipe, a FIFO or a device
    file_room data_room;
    file_room ext_room;
    room_track track;
    limit limit_passed; // the limit that stops the run
    int limit_file;     // the file that passes it: 0 the conf data file, 1 the extension file
    int data_opens;     // file_other_opens of each file
    int ext_opens;
    plan_outcome outcome;
    std::int64_t stop_conf; // where a stopped or refused run stops
    tool_output *script;    // the conf lines in the form for scripts, or null
};

#endif
