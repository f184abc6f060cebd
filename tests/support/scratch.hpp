// Test fixtures on real files: a fresh folder per test, and whole-file
// byte images to build inputs and compare results.
#ifndef VANTORIS_TESTS_SCRATCH_HPP
#define VANTORIS_TESTS_SCRATCH_HPP

#include <cstdint>
#include <string>

using bytes = std::string; // file images, any byte values

// A new empty folder under the system's temporary folder.
std::string make_scratch_dir();
void remove_tree(const std::string &path);

void write_bytes(const std::string &path, const bytes &data);
bytes read_bytes(const std::string &path);
bool file_exists(const std::string &path);

// Little-endian record length word followed by count records of
// record_length bytes; record n's bytes are a pattern of n, so every
// byte of a file says whose it is.
bytes conf_data_image(std::uint16_t record_length, int count);
bytes ext_image(int count);

// Puts text (at most width bytes, NUL-padded) at offset of image.
void put_field(bytes *image, std::size_t offset, std::size_t width, const std::string &text);

#endif
