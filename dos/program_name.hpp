// The name of the DOS program being built, defined by a small file of
// each program's own (VANTORIS.COM: dos/vantoris_name.cpp), so that the
// start-up shared by every DOS program holds no text of one of them.
#ifndef VANTORIS_DOS_PROGRAM_NAME_HPP
#define VANTORIS_DOS_PROGRAM_NAME_HPP

// argv[0], and the name in the start-up's messages ("VANTORIS needs a
// 386 or later"). C linkage: the start-up's 8086 code prints it.
extern "C" const char program_name[];

#endif
