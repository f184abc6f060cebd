// How much of a record file a file of a given size holds: the confs
// whose records are there whole, and the bytes of the next record when
// the file ends inside it.
#ifndef VANTORIS_CONFFILES_RECORD_COUNT_HPP
#define VANTORIS_CONFFILES_RECORD_COUNT_HPP

#include <cstdint>

#include "conffiles/record_io.hpp"

struct record_count {
    std::int64_t whole;    // confs 0 to whole - 1 have all record_size bytes
    std::uint64_t partial; // bytes of conf whole's record there, fewer than record_size
};

// Only the 32-bit positions count: bytes at 2^32 and beyond, and bytes
// of a record that would cross 2^32, belong to no conf. A record whose
// first record_size bytes are there is whole, even when the file ends
// before its stride does (a last record that the tool wrote). The stride
// is at least record_size.
record_count count_records(const record_layout &layout, std::uint64_t file_size);

#endif
