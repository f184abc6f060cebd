// A deliberately naive conf list reader to hold the real one against:
// the whole file in memory, split on line feeds, no blocks, no windows.
#ifndef VANTORIS_FUZZ_REFERENCE_LIST_HPP
#define VANTORIS_FUZZ_REFERENCE_LIST_HPP

#include <cstddef>
#include <string>
#include <vector>

// The names' first 60 bytes, as the tool keeps them.
std::vector<std::string> reference_conf_names(const unsigned char *data, std::size_t size);

#endif
