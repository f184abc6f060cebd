/*
 * Forwards file calls to the table that file_calls_in_use points to. The pointer is read anew on
 * each call, so a table put in its place takes effect at once, even for handles already open. The
 * entries commit, flush_all and shut_out may be null and are tested before use; the others are
 * called outright, so a table must fill them.
 */
#include "host/file_calls.hpp"

#include "host/file_access.hpp"

// A constant address, so it is set before any code runs, on every host.
const file_calls *file_calls_in_use = &host_file_calls;

bool file_open_existing(const char *path, int *handle)
{
    return file_calls_in_use->open_existing(path, handle);
}

bool file_open_list(const char *path, int *handle)
{
    return file_calls_in_use->open_list(path, handle);
}

bool file_open_read_only(const char *path, int *handle)
{
    return file_calls_in_use->open_read_only(path, handle);
}

bool file_size(int handle, std::uint64_t *size)
{
    return file_calls_in_use->size(handle, size);
}

bool file_seek(int handle, std::uint64_t position)
{
    return file_calls_in_use->seek(handle, position);
}

long long file_read(int handle, void *buffer, std::size_t size)
{
    return file_calls_in_use->read(handle, buffer, size);
}

bool file_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    return file_calls_in_use->write_at(handle, position, data, size);
}

bool file_close(int handle)
{
    return file_calls_in_use->close(handle);
}

bool file_same(const char *path_a, int handle_a, const char *path_b, int handle_b, bool *same)
{
    return file_calls_in_use->same(path_a, handle_a, path_b, handle_b, same);
}

void file_room_of(int handle, file_room *room)
{
    file_calls_in_use->room(handle, room);
}

// The commit entry itself is the sign that writes are held back, so this answer and file_commit
// cannot disagree.
bool file_writes_held()
{
    return file_calls_in_use->commit != nullptr;
}

void file_flush_all()
{
    if (file_calls_in_use->flush_all != nullptr)
        file_calls_in_use->flush_all();
}

bool file_open_shut_out(const char *path)
{
    return file_calls_in_use->shut_out != nullptr && file_calls_in_use->shut_out(path);
}

// Without a commit entry the answer is true, so a caller may commit on any host without asking
// file_writes_held first.
bool file_commit(int handle)
{
    return file_calls_in_use->commit == nullptr || file_calls_in_use->commit(handle);
}
