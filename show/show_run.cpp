#include "show/show_run.hpp"

#include <iterator>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/record_count.hpp"
#include "core/conf_number.hpp"
#include "host/file_access.hpp"
#include "host/stop_request.hpp"
#include "listing/listing.hpp"
#include "show/show_messages.hpp"

namespace {

struct viewed_files {
    const show_request *request;
    tool_output *out;
    tool_output *err;
    int data_file;
    int ext_file;
    std::uint16_t record_length;
    record_count data_confs; // from the sizes, before any record is read
    record_count ext_confs;
};

show_status complain(const viewed_files *files, const char *const *pieces, std::size_t count)
{
    show_message(files->out, files->err, pieces, count);
    return show_status::failed;
}

show_status file_size_of(const viewed_files *files, int handle, const char *path,
                         std::uint64_t *size)
{
    if (file_size(handle, size))
        return show_status::done;
    const char *pieces[] = {path, " is not a regular file"};
    return complain(files, pieces, std::size(pieces));
}

// The record length word and how many records each file holds: all that
// the listing and the summary rest on.
show_status measure(viewed_files *files)
{
    const char *data_path = files->request->data_path;
    std::uint64_t data_size;
    std::uint64_t ext_size;
    char length[decimal_size];
    char least[decimal_size];

    if (file_size_of(files, files->data_file, data_path, &data_size) != show_status::done ||
        file_size_of(files, files->ext_file, files->request->ext_path, &ext_size) !=
            show_status::done)
        return show_status::failed;
    if (data_size < 2) { // the two bytes of the record length word
        const char *pieces[] = {data_path, " ends before its record length word"};
        return complain(files, pieces, std::size(pieces));
    }
    if (read_record_length(files->data_file, &files->record_length) != io_status::ok) {
        const char *pieces[] = {"cannot read ", data_path};
        return complain(files, pieces, std::size(pieces));
    }
    if (files->record_length < record_length_min) {
        format_conf_number(files->record_length, length);
        format_conf_number(record_length_min, least);
        const char *pieces[] = {data_path, " has record length ",        length, ", below ",
                                least,     ": its records would overlap"};
        return complain(files, pieces, std::size(pieces));
    }
    files->data_confs = count_records(conf_data_layout(files->record_length), data_size);
    files->ext_confs = count_records(ext_layout, ext_size);
    return show_status::done;
}

show_status cannot_read_conf(const viewed_files *files, std::int64_t conf, const char *path)
{
    char number[decimal_size];

    format_conf_number(conf, number);
    const char *pieces[] = {"cannot read conf ", number, " from ", path};
    return complain(files, pieces, std::size(pieces));
}

// The requested confs that both files hold whole, one at a time. A read
// fails only when a file changed since it was measured, or on a fault.
// A stop asked for (Ctrl-C on DOS) ends the listing after a whole line,
// as it ends the tool's run after a whole conf.
show_status list_confs(const viewed_files *files)
{
    unsigned char record[conf_record_size];
    unsigned char extension[ext_record_size];
    std::int64_t end = files->request->last + 1;

    if (files->data_confs.whole < end)
        end = files->data_confs.whole;
    if (files->ext_confs.whole < end)
        end = files->ext_confs.whole;
    for (std::int64_t conf = files->request->first; conf < end; conf++) {
        if (stop_requested)
            return show_status::failed;
        if (read_record(files->data_file, conf_data_layout(files->record_length), conf, record) !=
            io_status::ok)
            return cannot_read_conf(files, conf, files->request->data_path);
        if (read_record(files->ext_file, ext_layout, conf, extension) != io_status::ok)
            return cannot_read_conf(files, conf, files->request->ext_path);
        print_conf(files->out, conf, record, extension);
    }
    return show_status::done;
}

// What the files lack, whatever range was asked for: a conf data file
// that ends inside a conf record, an extension file that ends before the
// last conf of the conf data file.
show_status check_whole(const viewed_files *files)
{
    const char *data_path = files->request->data_path;
    show_status status = show_status::done;
    char conf[decimal_size];
    char other[decimal_size];
    char needed[decimal_size];

    if (files->data_confs.partial != 0) {
        format_conf_number(files->data_confs.whole, conf);
        format_conf_number(static_cast<std::int64_t>(files->data_confs.partial), other);
        format_conf_number(conf_record_size, needed);
        const char *pieces[] = {data_path, " ends inside conf ", conf,   "'s record, after ",
                                other,     " of its first ",     needed, " bytes"};
        status = complain(files, pieces, std::size(pieces));
    }
    if (files->ext_confs.whole < files->data_confs.whole) {
        format_conf_number(files->ext_confs.whole, conf);
        format_conf_number(files->data_confs.whole - 1, other);
        const char *pieces[] = {files->request->ext_path,
                                " ends before conf ",
                                conf,
                                "'s extension record; ",
                                data_path,
                                " goes on to conf ",
                                other};
        status = complain(files, pieces, std::size(pieces));
    }
    return status;
}

show_status show_files(viewed_files *files)
{
    if (measure(files) != show_status::done)
        return show_status::failed;
    print_header(files->out);
    if (list_confs(files) != show_status::done)
        return show_status::failed; // the sizes measured no longer hold
    print_summary(files->out, files->record_length, files->data_confs.whole,
                  files->ext_confs.whole);
    return check_whole(files);
}

} // namespace

show_status show_confs(const show_request &request, tool_output *out, tool_output *err)
{
    viewed_files files = {&request, out, err, -1, -1, 0, {0, 0}, {0, 0}};

    if (!file_open_read_only(request.data_path, &files.data_file)) {
        const char *pieces[] = {"cannot open ", request.data_path};
        return complain(&files, pieces, std::size(pieces));
    }
    if (!file_open_read_only(request.ext_path, &files.ext_file)) {
        file_close(files.data_file);
        const char *pieces[] = {"cannot open ", request.ext_path};
        return complain(&files, pieces, std::size(pieces));
    }
    show_status status = show_files(&files);
    file_close(files.data_file);
    file_close(files.ext_file);
    // A listing that did not reach its reader must not pass for one.
    if (!output_flush(out)) {
        const char *pieces[] = {"cannot write the listing"};
        status = complain(&files, pieces, std::size(pieces));
    }
    return status;
}
