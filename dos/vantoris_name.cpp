/*
 * Supplies the program name text as a constant with C linkage.
 */
#include "dos/program_name.hpp"

extern "C" const char program_name[] = "VANTORIS";
