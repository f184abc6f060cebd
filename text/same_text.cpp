#include "text/same_text.hpp"

bool same_text(const char *a, const char *b)
{
    for (; *a != '\0' && *a == *b; a++, b++) {}
    return *a == *b;
}
