// What every program's main hands on: the arguments after the program
// name.
#ifndef VANTORIS_CORE_PROGRAM_ARGUMENTS_HPP
#define VANTORIS_CORE_PROGRAM_ARGUMENTS_HPP

// Sets args to the arguments and gives their count. The program name is
// not an argument; argc is 0 when there is none.
inline int program_arguments(int argc, char **argv, const char *const **args)
{
    *args = argc > 0 ? argv + 1 : argv;
    return argc > 0 ? argc - 1 : 0;
}

#endif
