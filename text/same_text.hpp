// Texts compared byte by byte, as the command line gives them: the DOS
// runtime has no strcmp.
#ifndef VANTORIS_TEXT_SAME_TEXT_HPP
#define VANTORIS_TEXT_SAME_TEXT_HPP

// Whether two NUL-terminated texts are the same.
bool same_text(const char *a, const char *b);

#endif
