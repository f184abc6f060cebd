// What the run would meet at a conf's place, from what each file holds
// of the conf's record: judged file by file, so that a conf whose data
// record holds bytes is never taken for a gap because the other file is
// short.
#ifndef VANTORIS_PLAN_PLACE_HPP
#define VANTORIS_PLAN_PLACE_HPP

#include <cstddef>
#include <cstdint>

#include "conffiles/record_count.hpp"
#include "plan/plan_state.hpp"

// What one file holds of one conf's record.
enum class file_holds { none, part, zero, live };

struct place {
    place_kind kind;
    file_holds data;
    file_holds ext;
    std::uint64_t data_part; // bytes of a record held in part
    std::uint64_t ext_part;
};

// Whole (the record must then be read to tell zero from live), part or
// none, from the file's count.
file_holds holds_by_size(const record_count &count, std::int64_t conf, std::uint64_t *part);

// The kind from what each file holds.
place_kind kind_of(file_holds data, file_holds ext);

// A partial conf's line: what each file holds, within 60 columns.
std::size_t describe_partial(const place &at, char *out);

#endif
