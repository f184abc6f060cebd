// The record layout, as the benchmark's own programs know it: they keep
// a copy of their own so that they check the tool instead of sharing its
// mistakes.
#ifndef VANTORIS_BENCH_RECORDS_HPP
#define VANTORIS_BENCH_RECORDS_HPP

#include <cstddef>
#include <cstring>

constexpr std::size_t conf_size = 548;  // conf record, and the fixture's record length
constexpr std::size_t ext_size = 256;   // extension record
constexpr std::size_t data_header = 2;  // the record length word
constexpr std::size_t name_head = 13;   // name field: bytes 0 to 12, then NUL
constexpr std::size_t path_offset = 27; // path field, NUL-padded
constexpr std::size_t path_width = 32;
constexpr std::size_t tail_offset = 208; // name tail field: name bytes 14 to 60, then NUL
constexpr std::size_t name_kept = 60;

// Puts a name into the name field and the name tail field.
inline void put_name(unsigned char *conf, unsigned char *extension, const char *name,
                     std::size_t length)
{
    if (length > name_kept)
        length = name_kept;
    std::memset(conf, 0, name_head + 1);
    std::memcpy(conf, name, length < name_head ? length : name_head);
    std::memset(extension + tail_offset, 0, ext_size - tail_offset);
    if (length > name_head)
        std::memcpy(extension + tail_offset, name + name_head, length - name_head);
}

#endif
