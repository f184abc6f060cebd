// The name a program's usage line gives it, as the host calls it: on
// DOS the program's own 8.3 name (VANPLAN), elsewhere the portable name
// that it is given.
#ifndef VANTORIS_HOST_CALLED_NAME_HPP
#define VANTORIS_HOST_CALLED_NAME_HPP

const char *called_name(const char *portable_name);

#endif
