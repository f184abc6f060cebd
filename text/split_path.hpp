// DOS path splitting by the tool's own byte rules, on every host: an
// optional drive ("C:"), '\' or '/' separators, no case change, nothing
// resolved and no file system consulted.
#ifndef VANTORIS_TEXT_SPLIT_PATH_HPP
#define VANTORIS_TEXT_SPLIT_PATH_HPP

#include <cstddef>

// Longest text of each part; its buffer holds one more byte for the NUL.
constexpr std::size_t drive_max = 2;
constexpr std::size_t directory_max = 65;
constexpr std::size_t file_name_max = 8;
constexpr std::size_t extension_max = 4;

// Only the first 80 bytes after the leading spaces take part.
constexpr std::size_t split_path_window = 80;

// Any output may be null and is then skipped. The path is only read.
void split_path(const char *path, char *drive, char *directory, char *file_name, char *extension);

#endif
