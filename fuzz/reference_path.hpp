// A deliberately plain statement of the drive and directory that stand in
// front of every new conf's number, to hold the tool's path splitting
// against: whole strings, searched from the end, no buffers of its own.
#ifndef VANTORIS_FUZZ_REFERENCE_PATH_HPP
#define VANTORIS_FUZZ_REFERENCE_PATH_HPP

#include <cstddef>
#include <string>

// The prefix a template conf's path field of width bytes gives.
std::string reference_path_prefix(const char *field, std::size_t width);

#endif
