// The process's open descriptors, for checking that a run in-process
// leaves none open behind it, and a path that names one again.
#ifndef VANTORIS_TESTS_DESCRIPTORS_HPP
#define VANTORIS_TESTS_DESCRIPTORS_HPP

#include <string>
#include <vector>

// Every descriptor open now below 1024, far above any a run takes: the
// file-access layer's handles on each host.
std::vector<int> open_descriptors();

// A path that opens an open descriptor's file again (/dev/fd/N), or an
// empty one, with the reason in why, where this host has no such path.
std::string descriptor_path(int descriptor, std::string *why);

#endif
