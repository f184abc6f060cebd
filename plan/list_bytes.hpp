// What the dry run counts in the list's raw bytes, block by block as the
// list reader reads them: the bytes that make a list probably not the
// one the operator meant. The counts are of the data before the first
// Ctrl-Z, but for the lines of text after it, which the tool never reads.
#ifndef VANTORIS_PLAN_LIST_BYTES_HPP
#define VANTORIS_PLAN_LIST_BYTES_HPP

#include <cstddef>
#include <cstdint>

struct list_bytes {
    std::uint64_t nul_bytes;     // a list saved as UTF-16 is full of them
    std::uint64_t bare_crs;      // CRs with no LF (or NUL) after them: no line ends there
    std::uint64_t control_bytes; // below 0x20 or 0x7F, but tab, LF, CR and NUL
    bool cr_pending;             // the last byte so far was a CR
    bool ended;                  // a Ctrl-Z ended the data
    bool any;                    // some data came
    bool ends_in_lf;             // the data so far ends in an LF
    std::uint64_t seen;          // raw bytes handed over, the Ctrl-Z and after included
    std::size_t bom_matched;     // leading bytes that match a UTF-8 byte order mark
    std::uint64_t lines_after;   // lines with text after the Ctrl-Z
    bool text_after_pending;     // the line after the Ctrl-Z being read has text
};

// A list_watch's block_read; context is a list_bytes, zeroed at first.
void count_list_bytes(void *context, const unsigned char *block, std::size_t size);

// Whether the list starts with a UTF-8 byte order mark.
bool starts_with_bom(const list_bytes *bytes);

// Lines holding text after the Ctrl-Z, the last one included.
std::uint64_t lines_after_end(const list_bytes *bytes);

// Bare CRs, the one at the end of the data included.
std::uint64_t bare_crs_seen(const list_bytes *bytes);

// Whether the first length bytes of a longer name end inside a UTF-8
// sequence, so that the stored name ends in part of a character.
bool cut_inside_sequence(const char *name, std::size_t length);

#endif
