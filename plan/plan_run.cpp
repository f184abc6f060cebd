#include "plan/plan_run.hpp"

#include <cstring>
#include <iterator>

#include "core/conf_number.hpp"
#include "core/creation_run.hpp"
#include "core/messages.hpp"
#include "core/start_up.hpp"
#include "host/file_access.hpp"
#include "listing/conf_text.hpp"
#include "listing/listing.hpp"
#include "plan/plan_report.hpp"

namespace {

constexpr int argument_count = 5;
const char plan_usage[] =
    "usage: vantoris-plan cnames.@@@ cnames.add conflist templateconf startconf\n";
const char cannot_list[] = "vantoris-plan: cannot write the listing\n";

// Number, what stands there today, name, path, and the name of a conf
// overwritten: a line of a clean run fits 80 columns.
constexpr std::size_t plan_widths[] = {7, 10, 40, 32, 0};
const char part_of_a_conf[] = "(part of a conf)";
static_assert(decimal_size + 2 + 10 + 2 + shown_name_max + 2 + shown_path_max + 2 + shown_name_max +
                      1 <=
                  row_size_max,
              "a plan line must fit a row");

void put_piece(tool_output *out, const char *text)
{
    output_text(out, text, std::strlen(text));
}

bool all_zero(const unsigned char *bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; i++)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Whether a file holds any byte of conf's record.
bool holds_part(const record_count &count, std::int64_t conf)
{
    return conf < count.whole || (conf == count.whole && count.partial > 0);
}

void add_overwritten(plan_state *plan, std::int64_t conf)
{
    plan->overwritten++;
    if (plan->range_count > 0 && plan->overwritten_ranges[plan->range_count - 1].last == conf - 1)
        plan->overwritten_ranges[plan->range_count - 1].last = conf;
    else if (plan->range_count < overwritten_ranges_max)
        plan->overwritten_ranges[plan->range_count++] = {conf, conf};
    else
        plan->more_ranges = true;
}

// What stands at conf's place today: new (no byte of either record is
// there), gap (both records there, all zero bytes, as a gap is left) or
// overwrites, with the name of the conf there as the viewer shows it,
// or "(part of a conf)" when only one file holds its record or a file
// holds it only in part.
run_status describe_today(run_state *run, plan_state *plan, std::int64_t conf, column *today,
                          char *name, column *named)
{
    unsigned char record[conf_record_size];
    unsigned char extension[ext_record_size];

    *today = {"new", 3};
    *named = {name, 0};
    if (conf < plan->data_confs.whole && conf < plan->ext_confs.whole) {
        if (read_record(run->data_file, conf_data_layout(run->record_length), conf, record) !=
            io_status::ok)
            return fail(run->out, cannot_read, run->data_path);
        if (read_record(run->ext_file, ext_layout, conf, extension) != io_status::ok)
            return fail(run->out, cannot_read, run->ext_path);
        if (all_zero(record, sizeof record) && all_zero(extension, sizeof extension)) {
            *today = {"gap", 3};
            return run_status::done;
        }
        named->length = shown_name(record, extension, name);
    } else if (holds_part(plan->data_confs, conf) || holds_part(plan->ext_confs, conf)) {
        *named = {part_of_a_conf, sizeof part_of_a_conf - 1};
    } else {
        return run_status::done;
    }
    add_overwritten(plan, conf);
    *today = {"overwrites", 10};
    return run_status::done;
}

void note_name(plan_state *plan, const conf_name &name, std::int64_t conf)
{
    if (!name.cut)
        return;
    if (plan->names_cut++ == 0)
        plan->first_cut = conf;
    if (cut_inside_sequence(name.text, conf_name_kept) && plan->names_cut_in_sequence++ == 0)
        plan->first_cut_in_sequence = conf;
}

// The dry run's step: the conf's line, in place of its writes.
run_status look_conf(run_state *run, void *context, std::int64_t conf, const char *number,
                     std::size_t digits)
{
    auto *plan = static_cast<plan_state *>(context);
    char name[shown_name_max];
    char path[shown_path_max];
    char old_name[shown_name_max];
    column today;
    column named;

    if (describe_today(run, plan, conf, &today, old_name, &named) != run_status::done)
        return run_status::failed;
    note_name(plan, run->name, conf);
    if (plan->made++ == 0)
        plan->first = conf;
    plan->last = conf;
    const column columns[] = {{number, digits},
                              today,
                              {name, shown_name(run->conf_record, run->ext_record, name)},
                              {path, shown_path(run->conf_record, path)},
                              named};
    print_row(run->out, columns, plan_widths, std::size(columns));
    return run_status::done;
}

// How much each file holds today, from its size.
run_status measure(run_state *run, plan_state *plan)
{
    if (!file_size(run->data_file, &plan->data_size))
        return fail(run->out, cannot_open, run->data_path);
    if (!file_size(run->ext_file, &plan->ext_size))
        return fail(run->out, cannot_open, run->ext_path);
    plan->data_confs = count_records(conf_data_layout(run->record_length), plan->data_size);
    plan->ext_confs = count_records(ext_layout, plan->ext_size);
    return run_status::done;
}

// The listing from the list and the files as they are; the summary
// once the files are closed, since a failed close refuses the run too.
plan_status look(run_state *run, plan_state *plan)
{
    run_status status = measure(run, plan);
    if (status == run_status::done) {
        plan->watch = {count_list_bytes, &plan->bytes, 0};
        run->list.watch = &plan->watch;
        // No label over the names of overwritten confs: the header fits 80
        // columns too.
        const column header[] = {{"conf", 4}, {"today", 5}, {"name", 4}, {"path", 4}};
        print_row(run->out, header, plan_widths, std::size(header));
        status = shape_confs(run, look_conf, plan);
    }
    if (close_files(run, status) != run_status::done)
        return plan_status::refused;
    print_plan_summary(run, plan);
    int warnings = print_plan_warnings(run, plan);
    return plan->overwritten > 0 || warnings > 0 ? plan_status::look : plan_status::clean;
}

} // namespace

plan_status run_plan(int count, const char *const *args, tool_output *out, tool_output *err)
{
    run_state run;
    plan_state plan = {};

    if (count != argument_count) {
        put_piece(err, plan_usage);
        return plan_status::usage;
    }
    run.out = out;
    plan_status status = plan_status::refused;
    if (start_run(&run, args, open_mode::look) == run_status::done)
        status = look(&run, &plan);
    if (status == plan_status::refused)
        put_piece(out, "\n"); // after the tool's message, which has no line end
    if (!output_flush(out)) {
        put_piece(err, cannot_list);
        status = plan_status::refused;
    }
    return status;
}

int plan_exit_status(plan_status status)
{
    switch (status) {
    case plan_status::clean:
        return 0;
    case plan_status::look:
        return 3;
    case plan_status::refused:
        return 1;
    default:
        return 2;
    }
}
