// The file_room_of of the programs that never ask it, the tool and the
// viewer: only the dry run warns of a file that cannot grow, and the
// DOS calls that tell it (dos/file_room.cpp) stay out of the others.
#include "host/file_calls.hpp"

void host_file_room(int, file_room *room)
{
    *room = {};
}
