#include "host/file_calls.hpp"

// Not yet told by this host: every figure unknown.
void host_file_room(int, file_room *room)
{
    *room = {};
}
