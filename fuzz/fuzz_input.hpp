// The fuzzer's input, taken a byte at a time: zeros once it runs out, so
// that every input builds a whole case.
#ifndef VANTORIS_FUZZ_FUZZ_INPUT_HPP
#define VANTORIS_FUZZ_FUZZ_INPUT_HPP

#include <cstddef>
#include <cstdint>

struct input {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t next;
};

inline std::uint8_t take(input *in)
{
    return in->next < in->size ? in->data[in->next++] : 0;
}

#endif
