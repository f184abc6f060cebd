// A deliberately naive conf list reader to hold the real one against:
// the whole file in memory, split on line feeds, no blocks, no windows.
#ifndef VANTORIS_FUZZ_REFERENCE_LIST_HPP
#define VANTORIS_FUZZ_REFERENCE_LIST_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct reference_name {
    std::string kept;     // the first 60 bytes
    std::uint64_t length; // the whole trimmed length
};

std::vector<reference_name> reference_conf_names(const unsigned char *data, std::size_t size);

#endif
