// The DOS host's output: a DOS handle, standard output (1) in the tool,
// so that "> FILE" and "| MORE" work; standard error (2) for the
// viewer's and the dry run's messages, which DOS keeps on the console.
#ifndef VANTORIS_DOS_OUTPUT_HPP
#define VANTORIS_DOS_OUTPUT_HPP

#include <cstddef>
#include <cstdint>

#include "host/output.hpp"

struct tool_output {
    std::uint16_t handle;
    bool at_once; // a device (the console): each text is written as it comes
    bool failed;  // a write fell short, which output_flush reports
    std::size_t used;
    char buffer[256];
};

// Writes what the standard output still holds; the start-up calls it
// just before the tool exits.
void finish_output();

#endif
