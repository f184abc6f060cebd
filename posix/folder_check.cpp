/*
 * Follows links to tell a folder; where stat fails, the answer is no.
 */
#include "host/folder_check.hpp"

#include <sys/stat.h>

bool is_folder(const char *path)
{
    struct stat status;

    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
