/*
 * Turns the finished plan into one closing line, picked by a single chain of tests. The outcome is
 * tested before the counts, so a refused, stopped or troubled run gets its own wording even when
 * confs were already counted as overwritten. Only a run that ended as done is judged by its
 * overwritten confs and warnings.
 */
#include "plan/plan_verdict.hpp"

#include <cstring>
#include <iterator>

#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "listing/screen_lines.hpp"
#include "plan/conf_ranges.hpp"

namespace {

constexpr column overwrites = text_column_of("verdict: overwrites confs ");
constexpr column warnings_after = text_column_of("; ");

} // namespace

void print_verdict(tool_output *out, const plan_state *plan, int warnings)
{
    char count[decimal_size];
    char conf[decimal_size];
    char ranges[screen_width];

    if (plan->outcome == plan_outcome::refused) {
        print_line(out, "verdict: refused: the run would write nothing");
    } else if (plan->outcome == plan_outcome::stopped) {
        // Both numbers go into one line, hence two buffers. A limit passed at the very first conf
        // gives "after making 0 confs"; only a count of 1 takes the singular.
        format_conf_number(plan->stop_conf, conf);
        format_conf_number(plan->made, count);
        const char *pieces[] = {"verdict: stops at conf ",
                                conf,
                                " after making ",
                                count,
                                plan->made == 1 ? " conf" : " confs",
                                ": the files change"};
        print_pieces_line(out, pieces, std::size(pieces));
    } else if (plan->outcome == plan_outcome::trouble) {
        print_line(out, "verdict: unknown: the dry run could not look at everything");
    } else if (plan->overwritten == 0 && warnings == 0) {
        print_line(out, "verdict: clean: nothing overwritten, nothing to warn of");
    } else if (plan->overwritten == 0) {
        format_conf_number(warnings, count);
        const char *pieces[] = {"verdict: look first: nothing overwritten, but ", count,
                                warnings == 1 ? " warning" : " warnings"};
        print_pieces_line(out, pieces, std::size(pieces));
    } else {
        // The runs take what the words before them and the warnings'
        // count after them leave.
        std::size_t count_length = format_conf_number(warnings, count);
        const char *word = warnings == 1 ? " warning" : " warnings";
        // With 2 warnings and a one-digit count, "; 2 warnings" takes 2 + 1 + 9 = 12 columns, and
        // the 26 of the opening words leave the ranges screen_width - 38.
        std::size_t after =
            warnings == 0 ? 0 : warnings_after.length + count_length + std::strlen(word);
        overwritten_text(plan, ranges, screen_width - overwrites.length - after);
        // Without warnings the last three pieces are empty, matching the 0 columns reserved above.
        const char *pieces[] = {overwrites.text, ranges, warnings > 0 ? warnings_after.text : "",
                                warnings > 0 ? count : "", warnings > 0 ? word : ""};
        print_pieces_line(out, pieces, std::size(pieces));
    }
}
