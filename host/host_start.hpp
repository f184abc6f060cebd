// What the host must be made safe to run in before anything else, in
// each host's platform layer: standard handles that a parent closed,
// signals whose default would end the run without a word.
#ifndef VANTORIS_HOST_HOST_START_HPP
#define VANTORIS_HOST_HOST_START_HPP

// Called once, first thing; false when the host cannot be made safe,
// and the program then ends with exit status 1.
bool host_start();

#endif
