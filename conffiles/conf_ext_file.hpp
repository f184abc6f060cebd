// The conf extension file: no header, one 256-byte extension record per
// conf, conf n at n * 256, so confs 0 to 16,777,215 have one.
#ifndef VANTORIS_CONFFILES_CONF_EXT_FILE_HPP
#define VANTORIS_CONFFILES_CONF_EXT_FILE_HPP

#include <cstddef>

#include "conffiles/record_io.hpp"

constexpr std::size_t ext_record_size = 256;

// Bytes 14 to 60 of the name, then NUL.
constexpr std::size_t name_tail_offset = 208;
constexpr std::size_t name_tail_width = 48;

constexpr record_layout ext_layout = {0, ext_record_size, ext_record_size};

#endif
