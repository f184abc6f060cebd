#include "core/creation_run.hpp"

#include <cstring>

#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "host/file_access.hpp"
#include "host/stop_request.hpp"
#include "text/fill_field.hpp"
#include "text/split_path.hpp"
#include "text/trim.hpp"

namespace {

// Drive and directory of the template's path field: what stands in front
// of every new conf's number.
void derive_prefix(run_state *run)
{
    char path[path_field_width + 1];
    char drive[drive_max + 1];
    char directory[directory_max + 1];
    char file_name[file_name_max + 1];
    char extension[extension_max + 1];

    // The field has no NUL of its own when its text fills it.
    std::memcpy(path, run->conf_record + path_field_offset, path_field_width);
    path[path_field_width] = '\0';
    rtrim(path);
    split_path(path, drive, directory, file_name, extension);

    std::size_t drive_length = std::strlen(drive);
    std::size_t directory_length = std::strlen(directory);
    std::memcpy(run->prefix, drive, drive_length);
    std::memcpy(run->prefix + drive_length, directory, directory_length);
    run->prefix_length = drive_length + directory_length;
    run->prefix[run->prefix_length] = '\0';
}

// Conf n can be made when both its records lie within the 32-bit file
// positions and its whole path text fits the path field, so no two confs
// ever share a cut-off path.
bool can_make(const run_state *run, std::int64_t conf, std::size_t digits)
{
    std::uint64_t position;

    return record_position(conf_data_layout(run->record_length), conf, &position) &&
           record_position(ext_layout, conf, &position) &&
           run->prefix_length + digits <= path_text_max;
}

// can_make has checked that the path text fits.
void set_path(run_state *run, const char *number, std::size_t digits)
{
    char path[path_text_max + 1];

    std::memcpy(path, run->prefix, run->prefix_length);
    std::memcpy(path + run->prefix_length, number, digits + 1);
    fill_field(reinterpret_cast<char *>(run->conf_record + path_field_offset), path,
               path_field_width, '\0');
}

// The list keeps exactly as much of a name as the two fields hold, each
// but its closing NUL.
static_assert(conf_name_kept == (name_field_width - 1) + (name_tail_width - 1),
              "a kept name must fill the name field and the name tail exactly");

// Bytes 1 to 13 of the name go into the name field, 14 to 60 into the
// name tail field; each field ends in NUL whatever the name's length.
void set_name(run_state *run)
{
    const char *text = run->name.text; // at most conf_name_kept bytes
    std::size_t length = std::strlen(text);
    std::size_t head = name_field_width - 1;
    std::size_t head_length = length < head ? length : head;
    std::size_t tail_length = length - head_length;

    unsigned char *name_field = run->conf_record + name_field_offset;
    std::memset(name_field, 0, name_field_width);
    std::memcpy(name_field, text, head_length);

    unsigned char *tail_field = run->ext_record + name_tail_offset;
    std::memset(tail_field, 0, name_tail_width);
    std::memcpy(tail_field, text + head_length, tail_length);
}

// Formats conf's number and, when it can be made, sets its path and name
// into the working records.
bool shape_conf(run_state *run, std::int64_t conf, char number[decimal_size], std::size_t *digits)
{
    *digits = format_conf_number(conf, number);
    if (!can_make(run, conf, *digits))
        return false;
    set_path(run, number, *digits);
    set_name(run);
    return true;
}

// A batch of confs on a host that holds writes back (DOS): at most this
// many confs, and no more of their records than this many bytes, are
// written between two commits. A commit costs some sector writes of the
// files' allocation and directory entries; a batch of 64 confs of
// 548-byte records makes a run on FreeDOS no more than a few per cent
// slower than one without any commit, and shows the numbers on the
// screen a few times a second.
constexpr int batch_confs = 64;
constexpr std::uint32_t batch_bytes = 0x10000;

// The confs written since the last commit, whose numbers wait
// until their records are committed: a number printed is a conf that
// stands in both files.
struct waiting_confs {
    std::int64_t first;
    int count;
    int batch;      // confs per batch
    bool committed; // once, after the run's first conf
};

int confs_per_batch(const run_state *run)
{
    std::uint32_t conf_bytes = std::uint32_t{run->record_length} + ext_record_size;
    auto fit = static_cast<int>(batch_bytes / conf_bytes);

    return fit < 1 ? 1 : fit > batch_confs ? batch_confs : fit;
}

void print_waiting(run_state *run, waiting_confs *waiting)
{
    char number[decimal_size];

    for (int i = 0; i < waiting->count; i++)
        print_progress(run->out, number, format_conf_number(waiting->first + i, number));
    waiting->count = 0;
    waiting->committed = true;
}

// Commits both files, then prints the numbers of the confs waiting.
run_status commit_waiting(run_state *run, void *context)
{
    auto *waiting = static_cast<waiting_confs *>(context);

    if (waiting->count == 0)
        return run_status::done;
    if (!file_commit(run->data_file))
        return fail(run->out, cannot_write, run->data_path);
    if (!file_commit(run->ext_file))
        return fail(run->out, cannot_write, run->ext_path);
    print_waiting(run, waiting);
    return run_status::done;
}

// A write that fails part way through a batch (a full disk): the confs
// written before it stand once committed, and are printed then, before
// the message; where that commit fails too, none is. A write that the
// stop flag ended (a long gap fill, between two of its blocks) stops the
// run as the flag does between confs: the waiting confs committed and
// printed, no message.
run_status fail_write(run_state *run, waiting_confs *waiting, const char *path)
{
    if (stop_requested) {
        commit_waiting(run, waiting);
        return run_status::failed;
    }
    if (waiting->count > 0 && file_commit(run->data_file) && file_commit(run->ext_file))
        print_waiting(run, waiting);
    return fail(run->out, cannot_write, path);
}

// Both records of one conf, the conf record first; when it cannot be
// written the extension record is not written either. Gives the path
// of the file whose record could not be written, or null.
const char *write_records(run_state *run, std::int64_t conf)
{
    if (write_record(run->data_file, conf_data_layout(run->record_length), conf,
                     run->conf_record) != io_status::ok)
        return run->data_path;
    if (write_record(run->ext_file, ext_layout, conf, run->ext_record) != io_status::ok)
        return run->ext_path;
    return nullptr;
}

// A conf written where the host holds writes back waits in its batch:
// the run's first conf is committed at once, so that a disk that fails
// (write-protected, full, not there) shows at once, then every batch.
run_status add_to_batch(run_state *run, waiting_confs *waiting, std::int64_t conf)
{
    if (waiting->count++ == 0)
        waiting->first = conf;
    if (!waiting->committed || waiting->count == waiting->batch)
        return commit_waiting(run, waiting);
    return run_status::done;
}

// The tool's step, and when a conf's number is printed: where writes
// go straight through, before its records; where the host holds them,
// once its batch is committed.
run_status write_conf(run_state *run, void *context, std::int64_t conf, const char *number,
                      std::size_t digits)
{
    auto *waiting = static_cast<waiting_confs *>(context);
    bool writes_held = file_writes_held();

    if (!writes_held)
        print_progress(run->out, number, digits);
    const char *unwritten = write_records(run, conf);
    if (unwritten != nullptr)
        return fail_write(run, waiting, unwritten);
    return writes_held ? add_to_batch(run, waiting, conf) : run_status::done;
}

// What the step holds back is settled before the run ends or prints a
// message of its own.
run_status settled(run_state *run, conf_settle settle, void *context)
{
    return settle == nullptr ? run_status::done : settle(run, context);
}

} // namespace

run_status for_each_conf(run_state *run, conf_step step, void *context, conf_settle settle)
{
    char number[decimal_size]; // formatted once, for the progress output and the path
    std::size_t digits;

    derive_prefix(run);
    for (;;) {
        if (stop_requested) {
            settled(run, settle, context);
            return run_status::failed;
        }
        list_status got = read_conf_name(&run->list, &run->name);
        if (got == list_status::end)
            return settled(run, settle, context);
        if (got == list_status::read_error)
            return settled(run, settle, context) == run_status::done
                       ? fail(run->out, cannot_read, run->list_path)
                       : run_status::failed;
        if (!shape_conf(run, run->next_conf, number, &digits)) {
            if (settled(run, settle, context) == run_status::done)
                print_cannot_make(run->out, run->next_conf);
            return run_status::failed;
        }
        if (step(run, context, run->next_conf, number, digits) != run_status::done)
            return run_status::failed;
        run->next_conf++;
    }
}

run_status make_confs(run_state *run)
{
    waiting_confs waiting = {0, 0, confs_per_batch(run), false};

    return for_each_conf(run, write_conf, &waiting, commit_waiting);
}
