#include "driver/run.hpp"

#include "conffiles/file_access.hpp"
#include "driver/conf_number.hpp"
#include "driver/creation_run.hpp"
#include "driver/messages.hpp"

namespace {

constexpr int argument_count = 5;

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

    if (read_record_length(run->data_file, &run->record_length) != io_status::ok)
        return fail(run->out, cannot_read, run->data_path);
    if (run->record_length < record_length_min)
        return fail(run->out, invalid_record_length, run->data_path);

    io_status status = read_record(run->data_file, conf_data_layout(run->record_length),
                                   run->template_conf, run->conf_record);
    if (status != io_status::ok)
        return fail_io(run, status, run->data_path);
    status = read_record(run->ext_file, ext_layout, run->template_conf, run->ext_record);
    if (status != io_status::ok)
        return fail_io(run, status, run->ext_path);
    return run_status::done;
}

// Opens the three files in order, closing what was opened when one fails.
run_status open_files(run_state *run)
{
    int list_file;

    if (!file_open_existing(run->data_path, &run->data_file))
        return fail(run->out, cannot_open, run->data_path);
    if (!file_open_existing(run->ext_path, &run->ext_file)) {
        file_close(run->data_file);
        return fail(run->out, cannot_open, run->ext_path);
    }
    // Write access is asked for though the list is only read.
    if (!file_open_list(run->list_path, &list_file)) {
        file_close(run->data_file);
        file_close(run->ext_file);
        return fail(run->out, cannot_open, run->list_path);
    }
    conf_list_start(&run->list, list_file);
    return run_status::done;
}

void close_files(run_state *run)
{
    file_close(run->list.handle);
    file_close(run->data_file);
    file_close(run->ext_file);
}

} // namespace

run_status run_vantoris(int argc, const char *const *argv, tool_output *out)
{
    run_state run;

    if (argc != argument_count) {
        print_line(out, usage_line);
        return run_status::failed;
    }
    print_line(out, banner_line);

    run.out = out;
    run.data_path = argv[0];
    run.ext_path = argv[1];
    run.list_path = argv[2];
    if (open_files(&run) != run_status::done)
        return run_status::failed;

    run_status status = load_template(&run, argv[3], argv[4]);
    if (status == run_status::done)
        status = make_confs(&run);
    close_files(&run);
    return status;
}
