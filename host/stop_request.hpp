// The stop flag: set when the operator asks a program to stop (on DOS by
// Ctrl-C, whose handler only sets it), so that a run ends between two
// confs, each made whole, and a listing after a whole line. Read once a
// conf or a line; no other host sets it.
#ifndef VANTORIS_HOST_STOP_REQUEST_HPP
#define VANTORIS_HOST_STOP_REQUEST_HPP

extern volatile bool stop_requested;

#endif
