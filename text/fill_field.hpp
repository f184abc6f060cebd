// Fixed-width record fields: text cut at the width, padded with a fill
// byte, and no terminator when the text fills the field.
#ifndef VANTORIS_TEXT_FILL_FIELD_HPP
#define VANTORIS_TEXT_FILL_FIELD_HPP

#include <cstddef>

// Writes exactly width bytes of dest and nothing else; returns dest.
char *fill_field(char *dest, const char *source, std::size_t width, char fill);

#endif
