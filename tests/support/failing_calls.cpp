/*
 * Puts a table of wrappers in place of the host's file calls. Each wrapper has log_call record and
 * count the call and decide whether it fails, and what the host is then asked depends on the
 * answer. The constructor fills the one seam_state and switches file_calls_in_use, and the
 * destructor switches back to the host's table, so two failing_calls must not live at once. An
 * open ties its handle to the path's place in the list given, and later calls find their file by
 * that handle.
 */
#include "support/failing_calls.hpp"

#include <cstdio>
#include <map>

#include "host/file_calls.hpp"
#include "host/stop_request.hpp"
#include "support/in_process.hpp"

namespace {

struct seam_state {
    std::vector<std::string> paths;
    call_kind kind;
    int nth;
    int seen; // calls of kind so far
    call_kind then_kind;
    int then_nth;
    int then_seen;
    // An entry lasts from a successful open to the close, after which the host may give the same
    // number to another file.
    std::map<int, int> file_of; // open handle to argument
    std::vector<file_call> log;
    bool stops;
};

seam_state current;
seam_state *state = nullptr; // &current while a table is in place

// Paths are compared byte for byte, so another spelling of the same file gives -1.
int file_of_path(const char *path)
{
    for (std::size_t i = 0; i < state->paths.size(); i++)
        if (state->paths[i] == path)
            return static_cast<int>(i);
    return -1;
}

int file_of_handle(int handle)
{
    // The index operator would add an unknown handle as file 0; find leaves the map alone.
    auto found = state->file_of.find(handle);
    return found == state->file_of.end() ? -1 : found->second;
}

// Logs the call; true when it is the one to fail.
file_call *log_call(call_kind kind, int file)
{
    // Counts go up before the comparison, so they start at 1 and nth 0 never matches. The two
    // failures are counted apart, both from the start: with read 2 and then read 4, the second and
    // the fourth read fail.
    bool fails = kind == state->kind && ++state->seen == state->nth;
    if (kind == state->then_kind && ++state->then_seen == state->then_nth)
        fails = true;
    // The position includes bytes still in the stream's buffer; -1 means that no run is under way.
    long printed = in_process_output == nullptr ? -1 : std::ftell(in_process_output);
    state->log.push_back({kind, file, printed, fails, 0, {}});
    if (fails && state->stops)
        stop_requested = true;
    // The pointer holds only until the next call is logged, as the vector may move its entries.
    return &state->log.back();
}

bool opened(bool done, const char *path, const int *handle)
{
    // The handle is looked at only after an open that worked, since a failed one may leave it
    // unset.
    if (done)
        state->file_of[*handle] = file_of_path(path);
    return done;
}

bool open_existing(const char *path, int *handle)
{
    return !log_call(call_kind::open, file_of_path(path))->failed &&
           opened(host_file_calls.open_existing(path, handle), path, handle);
}

bool open_list(const char *path, int *handle)
{
    return !log_call(call_kind::open, file_of_path(path))->failed &&
           opened(host_file_calls.open_list(path, handle), path, handle);
}

// Shares one count with the other two opens: after one open_existing and one open_list, this is
// open 3.
bool open_read_only(const char *path, int *handle)
{
    return !log_call(call_kind::open, file_of_path(path))->failed &&
           opened(host_file_calls.open_read_only(path, handle), path, handle);
}

bool size(int handle, std::uint64_t *bytes)
{
    return !log_call(call_kind::size, file_of_handle(handle))->failed &&
           host_file_calls.size(handle, bytes);
}

bool seek(int handle, std::uint64_t position)
{
    return !log_call(call_kind::seek, file_of_handle(handle))->failed &&
           host_file_calls.seek(handle, position);
}

long long read(int handle, void *buffer, std::size_t count)
{
    // The host is not asked, so the buffer and the file's position stay as they were.
    if (log_call(call_kind::read, file_of_handle(handle))->failed)
        return -1;
    return host_file_calls.read(handle, buffer, count);
}

bool write_at(int handle, std::uint64_t position, const void *data, std::size_t count)
{
    file_call *call = log_call(call_kind::write, file_of_handle(handle));
    // Filled in for a failing write too, so the log shows what it would have written.
    call->at = position;
    call->data.assign(static_cast<const char *>(data), count);
    return !call->failed && host_file_calls.write_at(handle, position, data, count);
}

bool close(int handle)
{
    bool fails = log_call(call_kind::close, file_of_handle(handle))->failed;
    state->file_of.erase(handle);
    // The host's close stands first, so that it runs even when the call is to fail.
    return host_file_calls.close(handle) && !fails;
}

bool same(const char *path_a, int handle_a, const char *path_b, int handle_b, bool *is_same)
{
    int a = file_of_handle(handle_a);
    int b = file_of_handle(handle_b);
    // The larger number also wins over the -1 of an unknown handle.
    return !log_call(call_kind::same, a > b ? a : b)->failed &&
           host_file_calls.same(path_a, handle_a, path_b, handle_b, is_same);
}

bool commit(int handle)
{
    // write_at has already given the bytes to the host, so nothing is left to pass on here.
    return !log_call(call_kind::commit, file_of_handle(handle))->failed;
}

void flush_all()
{
    log_call(call_kind::flush_all, -1);
}

// Entries go by position, in the order of file_calls' members. host_file_room is the host's own,
// so calls to it are neither logged nor failed.
const file_calls failing_table = {open_existing, open_list,      open_read_only, size,
                                  seek,          read,           write_at,       close,
                                  same,          host_file_room, nullptr};

// As DOS does: the writes are held back until a commit.
const file_calls holding_table = {open_existing, open_list,      open_read_only, size,
                                  seek,          read,           write_at,       close,
                                  same,          host_file_room, commit,         flush_all};

} // namespace

const char *call_kind_name(call_kind kind)
{
    // Indexed by the enum's value: a new call_kind needs its name at the same place here.
    const char *const names[] = {"open",  "size",  "same",   "seek",     "read",
                                 "write", "close", "commit", "flush_all"};
    return names[static_cast<int>(kind)];
}

failing_calls::failing_calls(const std::vector<std::string> &paths, call_kind kind, int nth,
                             bool writes_held, call_kind then_kind, int then_nth, bool stops)
{
    // Clears the counts, handles and log of an earlier object. The state must be in place before
    // the table is, as the wrappers use it at once.
    current = {paths, kind, nth, 0, then_kind, then_nth, 0, {}, {}, stops};
    state = &current;
    file_calls_in_use = writes_held ? &holding_table : &failing_table;
}

failing_calls::~failing_calls()
{
    stop_requested = false;
    file_calls_in_use = &host_file_calls;
    state = nullptr;
}

const std::vector<file_call> &failing_calls::log() const
{
    // Readable only while this object lives; the next one starts the log afresh.
    return state->log;
}
