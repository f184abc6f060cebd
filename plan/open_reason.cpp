#include "plan/open_reason.hpp"

#include <cstdint>

#include "conffiles/record_io.hpp"
#include "core/messages.hpp"
#include "host/file_access.hpp"
#include "host/folder_check.hpp"

namespace {

// The host's calls say whether an open failed, not why: a folder is
// asked after first, since some hosts open one for reading; a file that
// cannot be read at all is missing or hidden from this user, one that
// can be read but is not a regular file is a folder, a device or a
// pipe, and a regular one the tool cannot open for writing is read-only,
// not this user's to write, or held by another program.
const char *reason_for(const char *path, bool list)
{
    int handle;
    std::uint64_t size;

    if (is_folder(path))
        return "reason: a folder, not a file";
    if (!file_open_read_only(path, &handle))
        return "reason: not found, or this user may not read it";
    bool regular = file_size(handle, &size);
    file_close(handle);
    if (!regular && !list)
        return "reason: not a regular file but a folder, a device or a pipe";
    return "reason: it may be read but not written: read-only, no permission, or in use";
}

} // namespace

void print_open_reason(tool_output *out, const char *const *args)
{
    for (int i = 0; i < 3; i++) {
        int handle;
        bool list = i == 2;
        if (list ? file_open_list(args[i], &handle) : open_record_file(args[i], &handle)) {
            file_close(handle);
            continue;
        }
        if (file_open_shut_out(args[i])) {
            print_line(out, "reason: another program holds it in a mode that lets no other "
                            "program write it");
            print_line(out, "  close it in the host first, then run again");
            return;
        }
        print_line(out, reason_for(args[i], list));
        return;
    }
}
