// The DOS test programs' EXEC (AX=4B00h): runs a program, its full name
// with the extension, with the arguments as its command tail, and gives
// its exit status, or own_failure when it could not be run (a tail past
// 126 characters, DOS's refusal).
#ifndef VANTORIS_TESTS_EXEC_PROGRAM_HPP
#define VANTORIS_TESTS_EXEC_PROGRAM_HPP

constexpr int own_failure = 255;

int run_program(char *program, int count, char *const *args);

#endif
