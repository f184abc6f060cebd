// A conf's name and path as its two records hold them, escaped for the
// listing. The name is the name field's text (up to 13 bytes) followed
// by the name tail's (up to 47), as the tool writes them; a field's text
// ends at its first NUL.
#ifndef VANTORIS_LISTING_CONF_TEXT_HPP
#define VANTORIS_LISTING_CONF_TEXT_HPP

#include <cstddef>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "listing/escape.hpp"

constexpr std::size_t name_text_max = (name_field_width - 1) + (name_tail_width - 1);
constexpr std::size_t shown_name_max = escaped_size_max(name_text_max);
constexpr std::size_t shown_path_max = escaped_size_max(path_field_width);

// Each writes into out (no NUL) and gives the length written.
std::size_t shown_name(const unsigned char *record, const unsigned char *extension, char *out);
std::size_t shown_path(const unsigned char *record, char *out);

#endif
