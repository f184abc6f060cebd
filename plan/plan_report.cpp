#include "plan/plan_report.hpp"

#include <cstring>
#include <iterator>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/record_io.hpp"
#include "core/conf_number.hpp"
#include "core/messages.hpp"

namespace {

// "first to last", or the one number.
constexpr std::size_t range_size = 2 * decimal_size + 4;

void print_pieces(tool_output *out, const char *const *pieces, std::size_t count)
{
    for (std::size_t i = 0; i < count; i++)
        output_text(out, pieces[i], std::strlen(pieces[i]));
    output_text(out, "\n", 1);
}

const char *range_text(std::int64_t first, std::int64_t last, char out[range_size])
{
    std::size_t length = format_conf_number(first, out);

    if (last != first) {
        std::memcpy(out + length, " to ", 4);
        format_conf_number(last, out + length + 4);
    }
    return out;
}

// "label: none", or "label: count (first to last)".
void print_count(tool_output *out, const char *label, std::int64_t count, std::int64_t first,
                 std::int64_t last)
{
    char number[decimal_size];
    char range[range_size];

    if (count == 0) {
        const char *pieces[] = {label, ": none"};
        print_pieces(out, pieces, std::size(pieces));
        return;
    }
    format_conf_number(count, number);
    const char *pieces[] = {label, ": ", number, " (", range_text(first, last, range), ")"};
    print_pieces(out, pieces, std::size(pieces));
}

void print_overwritten(tool_output *out, const plan_state *plan)
{
    char number[decimal_size];
    char range[range_size];

    if (plan->overwritten == 0) {
        print_count(out, "overwritten", 0, 0, 0);
        return;
    }
    format_conf_number(plan->overwritten, number);
    const char *start[] = {"overwritten: ", number, " ("};
    for (const char *piece : start)
        output_text(out, piece, std::strlen(piece));
    for (std::size_t i = 0; i < plan->range_count; i++) {
        const conf_range &r = plan->overwritten_ranges[i];
        if (i > 0)
            output_text(out, ", ", 2);
        range_text(r.first, r.last, range);
        output_text(out, range, std::strlen(range));
    }
    const char *end[] = {plan->more_ranges ? ", and more: see the listing)" : ")"};
    print_pieces(out, end, std::size(end));
}

void print_growth(tool_output *out, const char *path, std::uint64_t size, std::uint64_t grown)
{
    char before[decimal_size];
    char after[decimal_size];

    format_conf_number(static_cast<std::int64_t>(size), before);
    if (grown <= size) {
        const char *pieces[] = {path, " stays ", before, " bytes"};
        print_pieces(out, pieces, std::size(pieces));
        return;
    }
    format_conf_number(static_cast<std::int64_t>(grown), after);
    const char *pieces[] = {path, " grows from ", before, " to ", after, " bytes"};
    print_pieces(out, pieces, std::size(pieces));
}

// Where a file ends once conf's record is written at the end: the run
// made conf, so its record lies within the file positions.
std::uint64_t end_after(const record_layout &layout, std::int64_t conf)
{
    return record_start(layout, conf) + layout.record_size;
}

// "warning: " or "note: ", a label and a count, and what it means; the
// count's first conf too when first is not negative. Nothing when the
// count is 0; gives 1 when something was printed.
int print_finding(tool_output *out, const char *kind, const char *label, std::uint64_t count,
                  std::int64_t first, const char *meaning)
{
    char number[decimal_size];
    char conf[decimal_size];

    if (count == 0)
        return 0;
    format_conf_number(static_cast<std::int64_t>(count), number);
    if (first < 0) {
        const char *pieces[] = {kind, label, ": ", number, "; ", meaning};
        print_pieces(out, pieces, std::size(pieces));
        return 1;
    }
    format_conf_number(first, conf);
    const char *pieces[] = {kind, label, ": ", number, ", the first conf ", conf, "; ", meaning};
    print_pieces(out, pieces, std::size(pieces));
    return 1;
}

const char warning[] = "warning: ";
const char note[] = "note: ";

} // namespace

std::int64_t gap_confs(const plan_state *plan, std::int64_t *first)
{
    std::int64_t held = plan->data_confs.whole < plan->ext_confs.whole ? plan->data_confs.whole
                                                                       : plan->ext_confs.whole;

    *first = held;
    return plan->made > 0 && plan->first > held ? plan->first - held : 0;
}

void print_plan_summary(const run_state *run, const plan_state *plan)
{
    std::int64_t gap_first;
    std::int64_t gaps = gap_confs(plan, &gap_first);
    std::uint64_t data_end = plan->data_size;
    std::uint64_t ext_end = plan->ext_size;

    print_count(run->out, "confs made", plan->made, plan->first, plan->last);
    print_overwritten(run->out, plan);
    print_count(run->out, "gap confs", gaps, gap_first, gap_first + gaps - 1);
    if (plan->made > 0) {
        data_end = end_after(conf_data_layout(run->record_length), plan->last);
        ext_end = end_after(ext_layout, plan->last);
    }
    print_growth(run->out, run->data_path, plan->data_size, data_end);
    print_growth(run->out, run->ext_path, plan->ext_size, ext_end);
}

int print_plan_warnings(const run_state *run, const plan_state *plan)
{
    tool_output *out = run->out;
    const list_bytes &bytes = plan->bytes;
    int warnings = 0;
    std::int64_t gap_first;
    std::int64_t gaps = gap_confs(plan, &gap_first);

    warnings += print_finding(out, warning, "names cut at 60 bytes",
                              static_cast<std::uint64_t>(plan->names_cut), plan->first_cut,
                              "only a name's first 60 bytes are stored");
    warnings +=
        print_finding(out, warning, "names cut inside a UTF-8 character",
                      static_cast<std::uint64_t>(plan->names_cut_in_sequence),
                      plan->first_cut_in_sequence, "their last bytes are part of a character");
    warnings += print_finding(out, warning, "NUL bytes in the list", bytes.nul_bytes, -1,
                              "saved as UTF-16? A line's text ends at its first NUL");
    warnings += print_finding(out, warning, "CRs with no LF after them", bare_crs_seen(&bytes), -1,
                              "a CR ends no line, so the lines on either side make one name");
    warnings += print_finding(out, warning, "control bytes in the list", bytes.control_bytes, -1,
                              "bytes below 20h but tab, CR and LF, and 7Fh, are not text");
    warnings += print_finding(out, warning, "gap confs", static_cast<std::uint64_t>(gaps),
                              gap_first, "the run skips them; they hold zero bytes");
    print_finding(out, note, "blank lines", plan->watch.blank_lines, -1, "they take no number");
    if (bytes.any && !bytes.ends_in_lf) {
        const char *pieces[] = {note, "the last line has no line end; it is read all the same"};
        print_pieces(out, pieces, std::size(pieces));
    }
    return warnings;
}
