#include "show/show_run.hpp"

#include <iterator>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/record_count.hpp"
#include "conffiles/record_files.hpp"
#include "core/conf_number.hpp"
#include "host/file_access.hpp"
#include "host/stop_request.hpp"
#include "listing/conf_text.hpp"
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
    record_files sizes;
    bool unmade; // a path that no MD line could hold
};

show_status complain(const viewed_files *files, const char *const *pieces, std::size_t count)
{
    show_message(files->out, files->err, pieces, count);
    return show_status::failed;
}

// The record length word and how many records each file holds: all that
// the listing and the summary rest on.
show_status measure(viewed_files *files)
{
    const char *data_path = files->request->data_path;
    char length[decimal_size];
    char least[decimal_size];

    record_file unmeasured = size_record_files(files->data_file, files->ext_file, &files->sizes);
    if (unmeasured != record_file::none) {
        const char *pieces[] = {unmeasured == record_file::data ? data_path
                                                                : files->request->ext_path,
                                " is not a regular file"};
        return complain(files, pieces, std::size(pieces));
    }
    if (files->sizes.data_size < 2) { // the two bytes of the record length word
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
    count_conf_records(&files->sizes, files->record_length);
    return show_status::done;
}

show_status cannot_read_conf(const viewed_files *files, std::int64_t conf, const char *path)
{
    char number[decimal_size];

    format_conf_number(conf, number);
    const char *pieces[] = {"cannot read conf ", number, " from ", path};
    return complain(files, pieces, std::size(pieces));
}

// A path an MD line cannot hold: said, and the listing goes on.
void cannot_make_folder(viewed_files *files, std::int64_t conf, const unsigned char *record)
{
    char number[decimal_size];
    char path[shown_path_max + 1];

    format_conf_number(conf, number);
    path[shown_path(record, path)] = '\0';
    const char *pieces[] = {"conf ", number, "'s path cannot go in an MD line: ", path};
    complain(files, pieces, std::size(pieces));
    files->unmade = true;
}

// The requested confs that both files hold whole, one at a time. A read
// fails only when a file changed since it was measured, or on a fault.
// A stop asked for (Ctrl-C on DOS) ends the listing after a whole line,
// as it ends the tool's run after a whole conf.
show_status list_confs(viewed_files *files)
{
    unsigned char record[conf_record_size];
    unsigned char extension[ext_record_size];
    std::int64_t end = files->request->last + 1;

    if (files->sizes.data_confs.whole < end)
        end = files->sizes.data_confs.whole;
    if (files->sizes.ext_confs.whole < end)
        end = files->sizes.ext_confs.whole;
    for (std::int64_t conf = files->request->first; conf < end; conf++) {
        if (stop_requested)
            return show_status::failed;
        record_file failed = read_conf_records(files->data_file, files->ext_file,
                                               files->record_length, conf, record, extension);
        if (failed != record_file::none)
            return cannot_read_conf(files, conf,
                                    failed == record_file::data ? files->request->data_path
                                                                : files->request->ext_path);
        if (files->request->form == listing_form::screen)
            print_conf(files->out, conf, record, extension);
        else if (files->request->form == listing_form::script)
            print_script_conf(files->out, conf, record, extension);
        else if (!print_md_conf(files->out, record))
            cannot_make_folder(files, conf, record);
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

    if (files->sizes.data_confs.partial != 0) {
        format_conf_number(files->sizes.data_confs.whole, conf);
        format_conf_number(static_cast<std::int64_t>(files->sizes.data_confs.partial), other);
        format_conf_number(conf_record_size, needed);
        const char *pieces[] = {data_path, " ends inside conf ", conf,   "'s record, after ",
                                other,     " of its first ",     needed, " bytes"};
        status = complain(files, pieces, std::size(pieces));
    }
    if (files->sizes.ext_confs.whole < files->sizes.data_confs.whole) {
        format_conf_number(files->sizes.ext_confs.whole, conf);
        format_conf_number(files->sizes.data_confs.whole - 1, other);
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
    // The other forms hold the confs' lines and nothing else.
    bool screen = files->request->form == listing_form::screen;
    if (screen)
        print_header(files->out);
    if (list_confs(files) != show_status::done)
        return show_status::failed; // the sizes measured no longer hold
    if (screen)
        print_summary(files->out, files->record_length, files->sizes.data_confs.whole,
                      files->sizes.ext_confs.whole);
    show_status whole = check_whole(files);
    return files->unmade ? show_status::failed : whole;
}

} // namespace

show_status show_confs(const show_request &request, tool_output *out, tool_output *err)
{
    viewed_files files = {&request, out, err, -1, -1, 0, {}, false};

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
    // A failed close is the host's report of an error on the file, which
    // the listing may have met unseen; the first failure is the one told.
    const int handles[] = {files.data_file, files.ext_file};
    const char *const paths[] = {request.data_path, request.ext_path};
    for (int i = 0; i < 2; i++) {
        if (!file_close(handles[i]) && status == show_status::done) {
            const char *pieces[] = {"cannot read ", paths[i]};
            status = complain(&files, pieces, std::size(pieces));
        }
    }
    // A listing that did not reach its reader must not pass for one.
    if (!output_flush(out)) {
        const char *pieces[] = {"cannot write the listing"};
        status = complain(&files, pieces, std::size(pieces));
    }
    return status;
}
