// The process's open descriptors, for checking that a run in-process
// leaves none open behind it.
#ifndef VANTORIS_TESTS_DESCRIPTORS_HPP
#define VANTORIS_TESTS_DESCRIPTORS_HPP

#include <vector>

// Every descriptor open now below 1024, far above any a run takes: the
// file-access layer's handles on each host.
std::vector<int> open_descriptors();

#endif
