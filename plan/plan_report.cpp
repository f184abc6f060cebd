#include "plan/plan_report.hpp"

#include <cstring>
#include <iterator>

#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "listing/screen_lines.hpp"
#include "plan/conf_ranges.hpp"

namespace {

// "label: none", "label: count", or "label: count (first to last)".
void print_count(tool_output *out, const char *label, std::int64_t count, bool range,
                 std::int64_t first, std::int64_t last)
{
    char number[decimal_size];
    char text[range_size];

    if (count == 0) {
        const char *pieces[] = {label, ": none"};
        print_pieces_line(out, pieces, std::size(pieces));
        return;
    }
    format_conf_number(count, number);
    const char *counted[] = {label, ": ", number};
    const char *span[] = {" (", range_text(first, last, text), ")"};
    print_pieces(out, counted, std::size(counted));
    print_pieces_line(out, span, range ? std::size(span) : 0);
}

void print_kind(tool_output *out, const char *label, const kind_count &kind, bool range)
{
    print_count(out, label, kind.count, range, kind.first, kind.last);
}

void print_growth(tool_output *out, const char *file, std::uint64_t size, std::uint64_t grown)
{
    char before[decimal_size];
    char after[decimal_size];

    format_conf_number(static_cast<std::int64_t>(size), before);
    // Overwriting inside the file leaves grown at or below size, and the file keeps its length.
    if (grown <= size) {
        const char *pieces[] = {file, " stays ", before, " bytes"};
        print_pieces_line(out, pieces, std::size(pieces));
        return;
    }
    format_conf_number(static_cast<std::int64_t>(grown), after);
    const char *pieces[] = {file, " grows from ", before, " to ", after, " bytes"};
    print_pieces_line(out, pieces, std::size(pieces));
}

// The first conf past every byte of both files, and the first conf that
// either file lacks whole.
std::int64_t end_of_bytes(const plan_state *plan)
{
    // A record held in part still takes a place: with 10 whole records and some bytes more in one
    // file and 9 whole in the other, the ends are 11 and 9, and 11 is given.
    std::int64_t data = plan->files.data_confs.whole + (plan->files.data_confs.partial > 0);
    std::int64_t ext = plan->files.ext_confs.whole + (plan->files.ext_confs.partial > 0);
    return data > ext ? data : ext;
}

std::int64_t end_of_whole(const plan_state *plan)
{
    std::int64_t data = plan->files.data_confs.whole;
    std::int64_t ext = plan->files.ext_confs.whole;
    // The smaller of the whole counts, 9 in the same example: below it both files hold every conf
    // whole.
    return data < ext ? data : ext;
}

// The confs the run skips before its first: those no file holds a byte
// of (gap confs left), and those one file holds, or holds in part.
kind_count skipped_gaps(const plan_state *plan)
{
    // With the bytes ending at 11 and a first conf of 15, confs 11 to 14 are gaps, a count of 4.
    // With no conf made, first was never set and means nothing.
    std::int64_t from = end_of_bytes(plan);
    if (plan->made == 0 || plan->first <= from)
        return {0, 0, 0};
    return {plan->first - from, from, plan->first - 1};
}

kind_count skipped_uneven(const plan_state *plan)
{
    std::int64_t from = end_of_whole(plan);
    // The stretch stops at the first conf made or at the end of the bytes, whichever is lower, so
    // no conf counts both here and in skipped_gaps. With ends of 9 and 11, a first conf of 15
    // gives confs 9 and 10; a first conf of 10 gives 9 alone.
    std::int64_t to = plan->first < end_of_bytes(plan) ? plan->first : end_of_bytes(plan);
    if (plan->made == 0 || plan->first <= from || to <= from)
        return {0, 0, 0};
    return {to - from, from, to - 1};
}

// "warning: label[: count[, the first conf N]]" and, on a line of its
// own, what it means and what to do: the count when counted, the first
// conf when given, which it is only with the count. Nothing when count
// is 0; gives 1 when something was printed.
int print_finding(tool_output *out, const char *kind, const char *label, std::uint64_t count,
                  bool counted, const std::int64_t *first, const char *meaning)
{
    char number[decimal_size];
    char conf[decimal_size];

    if (count == 0)
        return 0;
    format_conf_number(static_cast<std::int64_t>(count), number);
    if (first != nullptr)
        format_conf_number(*first, conf);
    const char *pieces[] = {kind,
                            label,
                            counted ? ": " : "",
                            counted ? number : "",
                            first != nullptr ? ", the first conf " : "",
                            first != nullptr ? conf : ""};
    print_pieces_line(out, pieces, std::size(pieces));
    const char *explained[] = {"  ", meaning};
    print_pieces_line(out, explained, std::size(explained));
    return 1;
}

const char warning[] = "warning: ";
const char note[] = "note: ";

int print_name_warnings(tool_output *out, const plan_state *plan)
{
    auto cut = static_cast<std::uint64_t>(plan->names_cut);
    auto in_sequence = static_cast<std::uint64_t>(plan->names_cut_in_sequence);

    int printed = print_finding(out, warning, "names cut at 60 bytes", cut, true, &plan->first_cut,
                                "only a name's first 60 bytes are stored: shorten the names");
    return printed + print_finding(out, warning, "names cut inside a UTF-8 character", in_sequence,
                                   true, &plan->first_cut_in_sequence,
                                   "such a name ends in part of a character: shorten it");
}

// The list's warnings, in the order they are printed.
struct list_finding {
    const char *label;
    bool counted;
    const char *meaning;
};

// Aligned as a row is: the wider alignment a table this size gets would
// only pad the DOS program.
alignas(list_finding) const list_finding list_findings[] = {
    {"the list starts with a UTF-8 byte order mark", false,
     "its bytes begin the first name: save the list without it"},
    {"NUL bytes in the list", true,
     "saved as UTF-16? A line ends at its first NUL: save the list as DOS text"},
    {"CRs with no LF after them", true,
     "a CR ends no line, so the lines on either side make one name: use CR LF"},
    {"control bytes in the list", true,
     "bytes below 20h but tab, CR and LF, and 7Fh, are not text: remove them"},
    {"lines after the Ctrl-Z that ends the list", true,
     "the tool never reads them: remove the Ctrl-Z to make them confs"},
    {"the list makes no conf", false,
     "it is empty or blank, or a Ctrl-Z ends it: check its name and text"},
    {"the list is a pipe or a device, not a file", false,
     "the dry run used it up, so a run reads only what is left: use a file"},
};

int print_list_warnings(tool_output *out, const plan_state *plan)
{
    const list_bytes &bytes = plan->bytes;
    bool no_conf = plan->made == 0 && plan->outcome == plan_outcome::done;
    const std::uint64_t counts[] = {starts_with_bom(&bytes) ? 1u : 0u,
                                    bytes.nul_bytes,
                                    bare_crs_seen(&bytes),
                                    bytes.control_bytes,
                                    lines_after_end(&bytes),
                                    no_conf ? 1u : 0u,
                                    plan->list_not_regular ? 1u : 0u};
    static_assert(std::size(counts) == std::size(list_findings), "a count for each finding");
    int printed = 0;

    for (std::size_t i = 0; i < std::size(list_findings); i++)
        printed += print_finding(out, warning, list_findings[i].label, counts[i],
                                 list_findings[i].counted, nullptr, list_findings[i].meaning);
    return printed;
}

int print_gap_warnings(tool_output *out, const plan_state *plan)
{
    kind_count gaps = skipped_gaps(plan);
    kind_count uneven = skipped_uneven(plan);

    int printed = print_finding(
        out, warning, "gap confs left", static_cast<std::uint64_t>(gaps.count), true, &gaps.first,
        "the run skips them, the files filling them with zero bytes: start lower?");
    return printed +
           print_finding(out, warning, "confs skipped that one file holds",
                         static_cast<std::uint64_t>(uneven.count), true, &uneven.first,
                         "the shorter file fills with zero bytes there: check with vantoris-show");
}

// Another program's open of a file keeps a size of its own on DOS.
// Where the host sees such opens the run brings them to each size it
// commits: a warning all the same, as the program must not grow the
// file meanwhile. Where the host cannot tell, a note, after the others:
// a program that holds the file open would not see the new confs, and
// its close would put back its old size.
int print_open_warning(tool_output *out, const char *path, int others)
{
    if (others <= 0)
        return 0;
    const char *pieces[] = {warning, path, " held open by another program"};
    print_pieces_line(out, pieces, std::size(pieces));
    const char *explained[] = {
        "  it sees each conf as the run commits it; let it not grow the file meanwhile"};
    print_pieces_line(out, explained, std::size(explained));
    return 1;
}

void print_open_note(tool_output *out, const char *path, int others)
{
    if (others >= 0)
        return;
    const char *pieces[] = {note, "a program that holds ", path,
                            " open must open it again after the run"};
    print_pieces_line(out, pieces, std::size(pieces));
}

constexpr column overwritten_words = text_column_of("overwritten: ");
constexpr column runs_open = text_column_of(" (");
constexpr column runs_close = text_column_of(")");
constexpr std::size_t runs_words_length =
    overwritten_words.length + runs_open.length + runs_close.length;

} // namespace

void print_plan_summary(const run_state *run, const plan_state *plan)
{
    kind_count made = {plan->made, plan->first, plan->last};
    kind_count gaps = skipped_gaps(plan);
    char ranges[screen_width];
    char number[decimal_size];

    print_kind(run->out, "confs made", made, true);
    print_kind(run->out, "new confs", plan->kinds[static_cast<int>(place_kind::fresh)], true);
    print_kind(run->out, "gap confs filled", plan->kinds[static_cast<int>(place_kind::gap)], false);
    if (plan->overwritten == 0) {
        print_count(run->out, "overwritten", 0, false, 0, 0);
    } else {
        std::size_t digits = format_conf_number(plan->overwritten, number);
        // The runs take what the words and the count around them leave.
        overwritten_text(plan, ranges, screen_width - runs_words_length - digits);
        const char *pieces[] = {overwritten_words.text, number, runs_open.text, ranges,
                                runs_close.text};
        print_pieces_line(run->out, pieces, std::size(pieces));
    }
    print_kind(run->out, "held in part", plan->kinds[static_cast<int>(place_kind::partial)], true);
    print_kind(run->out, "gap confs left", gaps, true);
    // Each file as the run leaves it: after a stop, with the record cut.
    print_growth(run->out, "conf data file", plan->files.data_size, plan->track.size[0]);
    print_growth(run->out, "extension file", plan->files.ext_size, plan->track.size[1]);
}

int print_plan_warnings(const run_state *run, const plan_state *plan)
{
    tool_output *out = run->out;
    // One after another: the operands of + have no order of their own.
    int warnings = print_name_warnings(out, plan);
    warnings += print_list_warnings(out, plan);
    warnings += print_gap_warnings(out, plan);
    warnings += print_open_warning(out, run->data_path, plan->data_opens);
    warnings += print_open_warning(out, run->ext_path, plan->ext_opens);

    print_finding(out, note, "blank lines", plan->watch.blank_lines, true, nullptr,
                  "they take no number");
    // Only a list read to its end shows its last line: a stopped run's
    // reading ends inside it.
    if (plan->outcome == plan_outcome::done && plan->bytes.any && !plan->bytes.ends_in_lf) {
        const char *pieces[] = {note, "the last line has no line end; it is read all the same"};
        print_pieces_line(out, pieces, std::size(pieces));
    }
    print_open_note(out, run->data_path, plan->data_opens);
    print_open_note(out, run->ext_path, plan->ext_opens);
    return warnings;
}
