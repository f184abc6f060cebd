// The seam under the file-access layer: every file_* call goes through
// one table of the host's calls, which a test may replace by its own
// (one that fails a chosen call and hands the others on).
#ifndef VANTORIS_HOST_FILE_CALLS_HPP
#define VANTORIS_HOST_FILE_CALLS_HPP

#include <cstddef>
#include <cstdint>

#include "host/file_access.hpp"

struct file_calls {
    bool (*open_existing)(const char *path, int *handle);
    bool (*open_list)(const char *path, int *handle);
    bool (*open_read_only)(const char *path, int *handle);
    bool (*size)(int handle, std::uint64_t *size);
    bool (*seek)(int handle, std::uint64_t position);
    long long (*read)(int handle, void *buffer, std::size_t size);
    bool (*write_at)(int handle, std::uint64_t position, const void *data, std::size_t size);
    bool (*close)(int handle);
    bool (*same)(const char *path_a, int handle_a, const char *path_b, int handle_b, bool *same);
    void (*room)(int handle, file_room *room);
    bool (*commit)(int handle);                   // null on a host whose writes go straight through
    void (*flush_all)() = nullptr;                // null where nothing is held back but by file
    bool (*shut_out)(const char *path) = nullptr; // null where the host cannot tell
};

// The host's own file_room_of, in a file of its own in each platform
// layer.
void host_file_room(int handle, file_room *room);

// The host's own calls, defined by its platform layer.
extern const file_calls host_file_calls;

// The table the file_* functions call: the host's, unless a test has
// put its own in place.
extern const file_calls *file_calls_in_use;

#endif
