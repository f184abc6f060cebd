#include "plan/plan_run.hpp"

#include <cstring>
#include <iterator>

#include "core/conf_number.hpp"
#include "core/creation_run.hpp"
#include "core/messages.hpp"
#include "core/program_help.hpp"
#include "core/start_up.hpp"
#include "host/file_access.hpp"
#include "host/stop_request.hpp"
#include "listing/conf_text.hpp"
#include "plan/open_reason.hpp"
#include "plan/place.hpp"
#include "plan/plan_lines.hpp"
#include "plan/plan_report.hpp"
#include "plan/plan_room.hpp"
#include "plan/plan_verdict.hpp"

namespace {

// --script (/S) is told in the lines under it: the line would pass 79
// columns.
const char plan_arguments[] = "cnames.@@@ cnames.add conflist templateconf startconf";
const char cannot_list[] = "vantoris-plan: cannot write the listing";
const char no_name[] = "(no name)";
const char *const about_lines[] = {
    "Shows what vantoris would do with the same five arguments, and writes nothing:",
    "a line for each conf it would make and what stands at its place today, a",
    "summary, warnings, and a verdict. Exit status 0 clean, 1 refused, 2 the dry",
    "run's own trouble, 3 overwrites or warnings, 4 would stop part way. With",
    "--script (/S), a line per conf on standard output (number, what stands there,",
    "name and path, a tab apart) and all else on standard error."};
const program_about about = {"vantoris-plan", plan_arguments, about_lines, std::size(about_lines)};

bool all_zero(const unsigned char *bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; i++)
        if (bytes[i] != 0)
            return false;
    return true;
}

void add_overwritten(plan_state *plan, std::int64_t conf)
{
    plan->overwritten++;
    // Only the last run is compared, so confs must come in rising order: 5, 6, 7, 9 give the runs
    // 5 to 7 and 9 to 9. A full table can still lengthen its last run; a new run then only sets
    // more_ranges, while overwritten counts on.
    if (plan->range_count > 0 && plan->overwritten_ranges[plan->range_count - 1].last == conf - 1)
        plan->overwritten_ranges[plan->range_count - 1].last = conf;
    else if (plan->range_count < overwritten_ranges_max)
        plan->overwritten_ranges[plan->range_count++] = {conf, conf};
    else
        plan->more_ranges = true;
}

void count_kind(plan_state *plan, place_kind kind, std::int64_t conf)
{
    kind_count &counted = plan->kinds[static_cast<int>(kind)];

    if (counted.count++ == 0)
        counted.first = conf;
    counted.last = conf;
    // A partial place counts as overwritten because at least one file holds bytes there; a gap,
    // all zero in both files, does not.
    if (kind == place_kind::existing || kind == place_kind::partial)
        add_overwritten(plan, conf);
}

// A whole record read, zero or live; false when it cannot be read.
bool tell_zero_or_live(int handle, const record_layout &layout, std::int64_t conf,
                       unsigned char *buffer, file_holds *what)
{
    if (*what != file_holds::live)
        return true;
    if (read_record(handle, layout, conf, buffer) != io_status::ok)
        return false;
    *what = all_zero(buffer, layout.record_size) ? file_holds::zero : file_holds::live;
    return true;
}

run_status cannot_read_conf(run_state *run, plan_state *plan, std::int64_t conf, const char *path)
{
    char number[decimal_size];

    format_conf_number(conf, number);
    const char *pieces[] = {"vantoris-plan: cannot read conf ", number, " from ", path};
    print_pieces(run->out, pieces, std::size(pieces));
    plan->outcome = plan_outcome::trouble;
    return run_status::failed;
}

// What stands at conf's place today, the records read where both files
// hold them whole.
run_status find_place(run_state *run, plan_state *plan, std::int64_t conf, place *at,
                      unsigned char *record, unsigned char *extension)
{
    at->data = holds_by_size(plan->files.data_confs, conf, &at->data_part);
    at->ext = holds_by_size(plan->files.ext_confs, conf, &at->ext_part);
    if (!tell_zero_or_live(run->data_file, conf_data_layout(run->record_length), conf, record,
                           &at->data))
        return cannot_read_conf(run, plan, conf, run->data_path);
    if (!tell_zero_or_live(run->ext_file, ext_layout, conf, extension, &at->ext))
        return cannot_read_conf(run, plan, conf, run->ext_path);
    at->kind = kind_of(at->data, at->ext);
    return run_status::done;
}

// A limit of the host's that writing conf's records would pass, the
// conf record first: the run stops there with the tool's message.
bool passes_limit(run_state *run, plan_state *plan, std::int64_t conf)
{
    const record_layout layouts[] = {conf_data_layout(run->record_length), ext_layout};

    for (int i = 0; i < 2; i++) {
        std::uint64_t position = record_start(layouts[i], conf);
        limit passed = grow_file(plan, i, position, position + layouts[i].record_size);
        if (passed == limit::none)
            continue;
        plan->limit_passed = passed;
        plan->limit_file = i;
        plan->outcome = plan_outcome::stopped;
        plan->stop_conf = conf;
        return true;
    }
    return false;
}

void note_name(plan_state *plan, const conf_name &name, std::int64_t conf)
{
    if (!name.cut)
        return;
    if (plan->names_cut++ == 0)
        plan->first_cut = conf;
    // The second test runs, and counts, only for a name that ends inside a sequence, so
    // names_cut_in_sequence is never above names_cut.
    if (cut_inside_sequence(name.text, conf_name_kept) && plan->names_cut_in_sequence++ == 0)
        plan->first_cut_in_sequence = conf;
}

constexpr column today_words[] = {text_column_of("new"), text_column_of("gap"),
                                  text_column_of("overwrites"), text_column_of("partial")};

constexpr std::size_t longest_today_word()
{
    std::size_t longest = 0;
    for (column word : today_words)
        longest = word.length > longest ? word.length : longest;
    return longest;
}
static_assert(longest_today_word() == today_width,
              "the today column is as wide as its longest word");

// A conf's row and, under it, what stands at its place today; in the
// form for scripts its one line.
void print_conf(run_state *run, const plan_state *plan, const place &at, column number,
                const unsigned char *record, const unsigned char *extension)
{
    char name[shown_name_max];
    char path[shown_path_max];

    column today = today_words[static_cast<int>(at.kind)];
    column new_name = {name, shown_name(run->conf_record, run->ext_record, name)};
    column new_path = {path, shown_path(run->conf_record, path)};
    if (plan->script != nullptr) {
        const column fields[] = {number, today, new_name, new_path};
        print_script_row(plan->script, fields, std::size(fields));
        return;
    }
    new_name.length = show_end_spaces(name, new_name.length);
    new_path.length = show_end_spaces(path, new_path.length);
    print_plan_row(run->out, number, today, new_name, new_path);
    if (at.kind == place_kind::existing) {
        column now = {name, show_end_spaces(name, shown_name(record, extension, name))};
        print_plan_under(run->out, "today:", now.length > 0 ? now : text_column_of(no_name));
    } else if (at.kind == place_kind::partial) {
        print_plan_under(run->out, "today:", {name, describe_partial(at, name)});
    }
}

constexpr column cut_records[] = {
    text_column_of("its record in the conf data file may be left cut"),
    text_column_of("its record in the extension file may be left cut")};
constexpr column conf_word = text_column_of("conf ");
constexpr column number_end = text_column_of(": ");
constexpr std::size_t cut_line_max =
    conf_word.length + decimal_size + number_end.length +
    (cut_records[0].length > cut_records[1].length ? cut_records[0].length : cut_records[1].length);

// The stop's conf: where the tool prints its number before its records,
// its lines and, under them, the record the failed write may leave cut;
// where a number waits for a commit, which the stop's conf never gets,
// that line alone, with the number. Then the tool's message.
run_status print_stop(run_state *run, const plan_state *plan, const place &at, column number,
                      const unsigned char *record, const unsigned char *extension)
{
    char text[cut_line_max];
    std::size_t length = 0;

    if (!plan->data_room.writes_held) {
        print_conf(run, plan, at, number, record, extension);
    } else {
        std::memcpy(text, conf_word.text, conf_word.length);
        std::memcpy(text + conf_word.length, number.text, number.length);
        std::memcpy(text + conf_word.length + number.length, number_end.text, number_end.length);
        length = conf_word.length + number.length + number_end.length;
    }
    const column &cut = cut_records[plan->limit_file];
    std::memcpy(text + length, cut.text, cut.length);
    print_plan_under(run->out, "cut:", {text, length + cut.length});
    return fail(run->out, cannot_write, plan->limit_file == 0 ? run->data_path : run->ext_path);
}

// The dry run's step: the conf's lines, in place of its writes.
run_status list_conf(run_state *run, void *context, std::int64_t conf, const char *number,
                     std::size_t digits)
{
    auto *plan = static_cast<plan_state *>(context);
    unsigned char record[conf_record_size];
    unsigned char extension[ext_record_size];
    place at;

    if (find_place(run, plan, conf, &at, record, extension) != run_status::done)
        return run_status::failed;
    if (passes_limit(run, plan, conf))
        return print_stop(run, plan, at, {number, digits}, record, extension);
    count_kind(plan, at.kind, conf);
    note_name(plan, run->name, conf);
    if (plan->made++ == 0)
        plan->first = conf;
    plan->last = conf;
    print_conf(run, plan, at, {number, digits}, record, extension);
    return run_status::done;
}

// What the tool never reads of the list, and whether the list is a file
// at all; a regular file is read on from where the run's reading ended.
// What cannot be read there could hold the lines a warning is due for.
void finish_list(run_state *run, plan_state *plan)
{
    std::uint64_t size;
    unsigned char block[list_block_size];
    long long got = -1; // a failed seek reads nothing

    plan->list_not_regular = !file_size(run->list.handle, &size);
    if (plan->list_not_regular || !plan->bytes.ended)
        return;
    if (file_seek(run->list.handle, plan->bytes.seen))
        while ((got = file_read(run->list.handle, block, sizeof block)) > 0)
            count_list_bytes(&plan->bytes, block, static_cast<std::size_t>(got));
    if (got == 0)
        return;
    const char *pieces[] = {"vantoris-plan: cannot read ", run->list_path};
    print_pieces(run->out, pieces, std::size(pieces));
    plan->outcome = plan_outcome::trouble;
}

// After the listing, the files closed: a failed close fails the run
// too.
void close_listed_files(run_state *run, plan_state *plan, run_status status)
{
    if (close_files(run, status) != run_status::done && status == run_status::done)
        plan->outcome = plan_outcome::trouble;
}

// The line end after a message, and a limit's reason.
void print_listing_end(run_state *run, const plan_state *plan, run_status status)
{
    if (status == run_status::failed || plan->outcome == plan_outcome::trouble)
        output_text(run->out, "\n", 1); // after the message, which has no line end
    if (plan->limit_passed != limit::none)
        print_limit_reason(run->out, plan);
}

// How the run ends where the tool's own message stopped it (a conf it
// cannot make, a list it cannot read): refused before any conf, stopped
// after.
void settle_outcome(const run_state *run, plan_state *plan, run_status status)
{
    if (status == run_status::failed && plan->outcome == plan_outcome::done) {
        plan->stop_conf = run->next_conf;
        plan->outcome = stop_requested    ? plan_outcome::trouble
                        : plan->made == 0 ? plan_outcome::refused
                                          : plan_outcome::stopped;
    }
}

// The listing from the list and the files as they are.
void list_confs(run_state *run, plan_state *plan)
{
    run_status status = run_status::failed;
    record_file unmeasured = size_record_files(run->data_file, run->ext_file, &plan->files);

    if (unmeasured == record_file::none) {
        count_conf_records(&plan->files, run->record_length);
        file_room_of(run->data_file, &plan->data_room);
        file_room_of(run->ext_file, &plan->ext_room);
        start_room(plan);
        plan->data_opens = file_other_opens(run->data_file);
        plan->ext_opens = file_other_opens(run->ext_file);
        plan->watch = {count_list_bytes, &plan->bytes, 0};
        run->list.watch = &plan->watch;
        if (plan->script == nullptr)
            print_plan_header(run->out);
        status = for_each_conf(run, list_conf, plan);
        if (status == run_status::done)
            finish_list(run, plan);
    } else {
        const char *pieces[] = {"vantoris-plan: cannot measure ",
                                unmeasured == record_file::data ? run->data_path : run->ext_path};
        print_pieces(run->out, pieces, std::size(pieces));
        plan->outcome = plan_outcome::trouble;
    }
    close_listed_files(run, plan, status);
    print_listing_end(run, plan, status);
    settle_outcome(run, plan, status);
}

plan_status report(run_state *run, plan_state *plan)
{
    int warnings = 0;

    if (plan->outcome == plan_outcome::done || plan->outcome == plan_outcome::stopped) {
        print_plan_summary(run, plan);
        warnings = print_plan_warnings(run, plan);
    }
    print_verdict(run->out, plan, warnings);
    switch (plan->outcome) {
    case plan_outcome::refused:
        return plan_status::refused;
    case plan_outcome::stopped:
        return plan_status::stopped;
    case plan_outcome::trouble:
        return plan_status::trouble;
    default:
        return plan->overwritten > 0 || warnings > 0 ? plan_status::overwrites_or_warnings
                                                     : plan_status::clean;
    }
}

} // namespace

plan_status run_plan(int count, const char *const *args, tool_output *out, tool_output *err)
{
    run_state run;
    plan_state plan = {};
    plan_status status;

    // In the form for scripts the conf lines alone go to standard
    // output, and all that a person reads goes to standard error.
    if (count > 0 && form_option(args[0]) == listing_form::script) {
        plan.script = out;
        out = err;
        count--, args++;
    }
    if (answer_help(count, args, out, about)) {
        status = plan_status::help_or_version;
    } else if (!has_run_arguments(count)) {
        print_usage(err, about);
        return plan_status::trouble;
    } else {
        run.out = out;
        if (start_run(&run, args, open_mode::check_then_read) == run_status::done) {
            list_confs(&run, &plan);
        } else {
            output_text(out, "\n", 1); // after the tool's message, which has no line end
            print_open_reason(out, args);
            plan.outcome = plan_outcome::refused;
        }
        status = report(&run, &plan);
    }
    if (!output_flush(out) || (plan.script != nullptr && !output_flush(plan.script))) {
        print_line(err, cannot_list);
        status = plan_status::trouble;
    }
    return status;
}

int plan_exit_status(plan_status status)
{
    switch (status) {
    case plan_status::clean:
    case plan_status::help_or_version:
        return 0;
    case plan_status::refused:
        return 1;
    case plan_status::overwrites_or_warnings:
        return 3;
    case plan_status::stopped:
        return 4;
    default:
        return 2;
    }
}
