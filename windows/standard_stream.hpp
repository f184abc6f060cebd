// The C streams of standard output and error, as host_start leaves them.
#ifndef VANTORIS_WINDOWS_STANDARD_STREAM_HPP
#define VANTORIS_WINDOWS_STANDARD_STREAM_HPP

#include <cstdio>

// stdout for descriptor 1 and stderr for 2, unless the parent left that
// descriptor without a handle: then a stream of host_start's own on the
// null device that took its place.
std::FILE *standard_stream(int descriptor);

#endif
