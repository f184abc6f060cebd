// The program's environment block, which DOS keeps in a segment of its
// own (program segment prefix offset 2Ch): NAME=value strings, each
// ended by a NUL, the block by an empty one.
#ifndef VANTORIS_DOS_ENVIRONMENT_HPP
#define VANTORIS_DOS_ENVIRONMENT_HPP

#include <cstddef>

// Copies the value of the variable name (upper case, as DOS keeps
// names) into value, NUL-terminated; false when the block has no such
// variable or its value needs more than size bytes.
bool environment_value(const char *name, char *value, std::size_t size);

#endif
