#include "core/start_up.hpp"

#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "host/file_access.hpp"

namespace {

// Reports a failed template read with the message its cause calls for.
run_status fail_io(run_state *run, io_status status, const char *path)
{
    return fail(run->out, status == io_status::seek_failed ? cannot_seek : cannot_read, path);
}

// The numbers, the record length word and both template records. Nothing
// has been written when any of these fails.
run_status load_template(run_state *run, const char *template_arg, const char *start_arg)
{
    std::int32_t start;

    if (!parse_conf_number(template_arg, &run->template_conf))
        return fail(run->out, invalid_number, template_arg);
    if (!parse_conf_number(start_arg, &start))
        return fail(run->out, invalid_number, start_arg);
    run->next_conf = start;

    io_status status = read_record_length(run->data_file, &run->record_length);
    if (status != io_status::ok)
        return fail_io(run, status, run->data_path);
    if (run->record_length < record_length_min)
        return fail(run->out, invalid_record_length, run->data_path);

    status = read_record(run->data_file, conf_data_layout(run->record_length), run->template_conf,
                         run->conf_record);
    if (status != io_status::ok)
        return fail_io(run, status, run->data_path);
    status = read_record(run->ext_file, ext_layout, run->template_conf, run->ext_record);
    if (status != io_status::ok)
        return fail_io(run, status, run->ext_path);
    return run_status::done;
}

// In look mode the file the tool's own open accepted is read through a
// read-only handle instead; nothing went through the tool's.
bool reopen_read_only(const char *path, int *handle)
{
    file_close(*handle);
    return file_open_read_only(path, handle);
}

// The tool's open of a binary file, which refuses what is not a regular
// file; in look mode then the read-only handle that stands in for it.
bool open_binary_file(const char *path, open_mode mode, int *handle)
{
    if (!open_record_file(path, handle))
        return false;
    return mode == open_mode::write || reopen_read_only(path, handle);
}

// The list's, with write access asked for though it is only read. A
// list that has no size (a pipe) keeps the tool's handle in look mode
// too, which for a pipe holds no write end.
bool open_list_file(const char *path, open_mode mode, int *handle)
{
    std::uint64_t size;

    if (!file_open_list(path, handle))
        return false;
    if (mode == open_mode::write || !file_size(*handle, &size))
        return true;
    return reopen_read_only(path, handle);
}

// Opens the three files in order, closing what was opened when one fails
// (those closes have nothing to add to the failure reported).
run_status open_files(run_state *run, open_mode mode)
{
    int list_file;

    if (!open_binary_file(run->data_path, mode, &run->data_file))
        return fail(run->out, cannot_open, run->data_path);
    if (!open_binary_file(run->ext_path, mode, &run->ext_file)) {
        file_close(run->data_file);
        return fail(run->out, cannot_open, run->ext_path);
    }
    if (!open_list_file(run->list_path, mode, &list_file)) {
        file_close(run->data_file);
        file_close(run->ext_file);
        return fail(run->out, cannot_open, run->list_path);
    }
    conf_list_start(&run->list, list_file);
    return run_status::done;
}

// One file named twice would take both kinds of record, or be read as
// the list while the run writes into it: the open files are compared,
// whatever paths reached them, and the later argument of a pair named.
run_status check_distinct(run_state *run)
{
    const char *const paths[] = {run->data_path, run->ext_path, run->list_path};
    const int handles[] = {run->data_file, run->ext_file, run->list.handle};
    constexpr int files = 3;

    for (int later = 1; later < files; later++)
        for (int earlier = 0; earlier < later; earlier++) {
            bool same = false;
            if (!file_same(paths[earlier], handles[earlier], paths[later], handles[later], &same))
                return fail(run->out, cannot_open, paths[later]);
            if (same)
                return fail(run->out, repeated_file, paths[later]);
        }
    return run_status::done;
}

// A close can report a write that the host took earlier and could not
// carry out, so a record file's failed close is a failed write. Only the
// first failure of a run is reported.
run_status close_checked(run_state *run, int handle, const char *message, const char *path,
                         run_status status)
{
    if (!file_close(handle) && status == run_status::done)
        return fail(run->out, message, path);
    return status;
}

} // namespace

run_status start_run(run_state *run, const char *const *args, open_mode mode)
{
    run->data_path = args[0];
    run->ext_path = args[1];
    run->list_path = args[2];
    if (open_files(run, mode) != run_status::done)
        return run_status::failed;

    run_status status = check_distinct(run);
    if (status == run_status::done)
        status = load_template(run, args[3], args[4]);
    if (status != run_status::done)
        return close_files(run, status);
    return run_status::done;
}

run_status close_files(run_state *run, run_status status)
{
    status = close_checked(run, run->list.handle, cannot_read, run->list_path, status);
    status = close_checked(run, run->data_file, cannot_write, run->data_path, status);
    return close_checked(run, run->ext_file, cannot_write, run->ext_path, status);
}
