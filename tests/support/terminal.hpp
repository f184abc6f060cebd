// A pseudo-terminal for the process tests: the tool's standard output,
// or a conf list whose read fails once the other side is gone.
#ifndef VANTORIS_TESTS_TERMINAL_HPP
#define VANTORIS_TESTS_TERMINAL_HPP

#include <string>

// A pseudo-terminal whose line discipline passes bytes unchanged. Only
// the tool opens its slave side, so the master reads the end of output
// once the tool is gone.
struct terminal {
    int master;
    std::string slave_path;
};
terminal open_terminal();

// Appends what the terminal holds now, without waiting.
void read_terminal(int master, std::string *out);

// Appends everything up to the end of output; for after the tool has ended.
void drain_terminal(int master, std::string *out);

#endif
