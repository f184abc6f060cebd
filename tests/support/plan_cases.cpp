#include "support/plan_cases.hpp"

const std::string plan_header =
    "   conf  today       name                                      path\n";

namespace {

std::string padded(const std::string &text, std::size_t width)
{
    return text + std::string(text.size() < width ? width - text.size() : 0, ' ');
}

// A listing line: number right-aligned in 7, what stands there today in
// 10, name in 40, path in 32 when the name of the conf overwritten
// follows.
std::string row(const std::string &number, const std::string &today, const std::string &name,
                const std::string &path, const std::string &named = "")
{
    std::string line = std::string(7 - number.size(), ' ') + number + "  " + padded(today, 10) +
                       "  " + padded(name, 40) + "  " + path;
    if (!named.empty())
        line = padded(line, 7 + 2 + 10 + 2 + 40 + 2 + 32) + "  " + named;
    return line + "\n";
}

} // namespace

// Confs 0 to 2, named, as the tool leaves them; every other byte of a
// record is its template's pattern.
conf_files plan_three_confs()
{
    conf_files base = {conf_data_image(548, 1), ext_image(1)};
    conf_files files = {base.data.substr(0, 2), ""};
    expect_conf(&files, base, 0, 0, "Main Board", "C:\\CONFS\\0");
    expect_conf(&files, base, 0, 1, "Support", "C:\\CONFS\\1");
    expect_conf(&files, base, 0, 2, "Amiga", "C:\\CONFS\\2");
    return files;
}

namespace {

// Conf 1 as a gap: both its records zero bytes.
conf_files with_gap_conf()
{
    conf_files files = plan_three_confs();
    files.data.replace(2 + 548, 548, std::string(548, '\0'));
    files.ext.replace(256, 256, std::string(256, '\0'));
    return files;
}

// The extension file lacks conf 2's record.
conf_files ext_one_short()
{
    conf_files files = plan_three_confs();
    files.ext.resize(std::size_t{2} * 256);
    return files;
}

} // namespace

std::ostream &operator<<(std::ostream &out, const plan_case &c)
{
    return out << c.name;
}

namespace {

const std::string two_new = row("3", "new", "ALPHA", "C:\\CONFS\\3") +
                            row("4", "new", "BETA", "C:\\CONFS\\4") +
                            "confs made: 2 (3 to 4)\noverwritten: none\ngap confs: none\n"
                            "{data} grows from 1646 to 2742 bytes\n"
                            "{ext} grows from 768 to 1280 bytes\n";
const std::string name_61 = std::string(60, 'N') + "X";
// 59 bytes, then the two of a UTF-8 e acute: the 60th byte is its first.
const std::string name_utf8 = std::string(59, 'U') + "\xc3\xa9";

} // namespace

const std::vector<plan_case> &plan_cases()
{
    static const std::vector<plan_case> cases = {
        {"clean", plan_three_confs(), "ALPHA\r\nBETA\r\n", "1", "3", plan_header + two_new,
         plan_status::clean},
        {"overwriting", plan_three_confs(), "ALPHA\r\nBETA\r\nGAMMA\r\n", "1", "1",
         plan_header + row("1", "overwrites", "ALPHA", "C:\\CONFS\\1", "Support") +
             row("2", "overwrites", "BETA", "C:\\CONFS\\2", "Amiga") +
             row("3", "new", "GAMMA", "C:\\CONFS\\3") +
             "confs made: 3 (1 to 3)\noverwritten: 2 (1 to 2)\ngap confs: none\n"
             "{data} grows from 1646 to 2194 bytes\n{ext} grows from 768 to 1024 bytes\n",
         plan_status::look},
        // A gap conf of today is filled, not overwritten; the ranges skip it.
        {"over_a_gap_conf", with_gap_conf(), "A\nB\nC\n", "0", "0",
         plan_header + row("0", "overwrites", "A", "C:\\CONFS\\0", "Main Board") +
             row("1", "gap", "B", "C:\\CONFS\\1") +
             row("2", "overwrites", "C", "C:\\CONFS\\2", "Amiga") +
             "confs made: 3 (0 to 2)\noverwritten: 2 (0, 2)\ngap confs: none\n"
             "{data} stays 1646 bytes\n{ext} stays 768 bytes\n",
         plan_status::look},
        {"part_of_a_conf", ext_one_short(), "A\n", "0", "2",
         plan_header + row("2", "overwrites", "A", "C:\\CONFS\\2", "(part of a conf)") +
             "confs made: 1 (2)\noverwritten: 1 (2)\ngap confs: none\n"
             "{data} stays 1646 bytes\n{ext} grows from 512 to 768 bytes\n",
         plan_status::look},
        {"gap", plan_three_confs(), "A\n", "1", "6",
         plan_header + row("6", "new", "A", "C:\\CONFS\\6") +
             "confs made: 1 (6)\noverwritten: none\ngap confs: 3 (3 to 5)\n"
             "{data} grows from 1646 to 3838 bytes\n{ext} grows from 768 to 1792 bytes\n"
             "warning: gap confs: 3, the first conf 3; the run skips them; they hold zero "
             "bytes\n",
         plan_status::look},
        {"empty_list", plan_three_confs(), "", "1", "3",
         plan_header + "confs made: none\noverwritten: none\ngap confs: none\n"
                       "{data} stays 1646 bytes\n{ext} stays 768 bytes\n",
         plan_status::clean},
        {"refused", plan_three_confs(), "A\n", "3", "3", "Unable to read {data}\n",
         plan_status::refused},
        {"stops_at_a_conf_it_cannot_make", plan_three_confs(), "A\nB\n", "1", "2147483647",
         plan_header + "Unable to make conf 2147483647\n", plan_status::refused},
    };
    return cases;
}

std::ostream &operator<<(std::ostream &out, const plan_list_case &c)
{
    return out << c.name;
}

std::string plan_made(int count)
{
    return count == 1 ? "confs made: 1 (3)\noverwritten: none\ngap confs: none\n"
                        "{data} grows from 1646 to 2194 bytes\n{ext} grows from 768 to 1024 "
                        "bytes\n"
                      : "confs made: 2 (3 to 4)\noverwritten: none\ngap confs: none\n"
                        "{data} grows from 1646 to 2742 bytes\n{ext} grows from 768 to 1280 "
                        "bytes\n";
}

namespace {

const std::string alpha = row("3", "new", "ALPHA", "C:\\CONFS\\3");
const std::string alpha_beta = alpha + row("4", "new", "BETA", "C:\\CONFS\\4");

} // namespace

const std::vector<plan_list_case> &plan_list_cases()
{
    static const std::vector<plan_list_case> cases = {
        {"name_cut_at_60", "ALPHA\n" + name_61 + "\n",
         alpha + row("4", "new", std::string(60, 'N'), "C:\\CONFS\\4"),
         "warning: names cut at 60 bytes: 1, the first conf 4; only a name's first 60 bytes are "
         "stored\n",
         plan_status::look},
        // 60 bytes and trailing blanks: nothing of the name is lost.
        {"name_of_60_and_blanks_is_not_cut", std::string(60, 'N') + " \t \nBETA\n",
         row("3", "new", std::string(60, 'N'), "C:\\CONFS\\3") +
             row("4", "new", "BETA", "C:\\CONFS\\4"),
         "", plan_status::clean},
        {"name_cut_inside_a_utf8_character", "ALPHA\n" + name_utf8 + "\n",
         alpha + row("4", "new", std::string(59, 'U') + "\\xC3", "C:\\CONFS\\4"),
         "warning: names cut at 60 bytes: 1, the first conf 4; only a name's first 60 bytes are "
         "stored\n"
         "warning: names cut inside a UTF-8 character: 1, the first conf 4; their last bytes "
         "are part of a character\n",
         plan_status::look},
        // UTF-16 with its byte order mark: the first line's text ends at
        // the NUL after its first letter, and every later line starts with
        // a NUL and is blank.
        {"utf16_list",
         bytes("\xff\xfe"
               "A\0L\0\r\0\n\0B\0\r\0\n\0",
               16),
         row("3", "new", "\\xFF\\xFEA", "C:\\CONFS\\3"),
         "warning: NUL bytes in the list: 7; saved as UTF-16? A line's text ends at its first "
         "NUL\n"
         "note: blank lines: 1; they take no number\n"
         "note: the last line has no line end; it is read all the same\n",
         plan_status::look},
        {"bare_cr_line_ends", "ALPHA\rBETA\r", row("3", "new", "ALPHABETA", "C:\\CONFS\\3"),
         "warning: CRs with no LF after them: 2; a CR ends no line, so the lines on either "
         "side make one name\n"
         "note: the last line has no line end; it is read all the same\n",
         plan_status::look},
        {"control_bytes", "AL\x01PHA\nBE\x7fTA\n",
         row("3", "new", "AL\\x01PHA", "C:\\CONFS\\3") +
             row("4", "new", "BE\\x7FTA", "C:\\CONFS\\4"),
         "warning: control bytes in the list: 2; bytes below 20h but tab, CR and LF, and 7Fh, "
         "are not text\n",
         plan_status::look},
        {"blank_lines_are_a_note", "\r\nALPHA\r\n \t\r\n\r\nBETA\r\n", alpha_beta,
         "note: blank lines: 3; they take no number\n", plan_status::clean},
        {"last_line_without_line_end_is_a_note", "ALPHA\r\nBETA", alpha_beta,
         "note: the last line has no line end; it is read all the same\n", plan_status::clean},
        // A Ctrl-Z ends the data: what follows it is no fault of the list's.
        {"bytes_after_ctrl_z_do_not_count", bytes("ALPHA\r\nBETA\r\n\x1a\x01\r\0", 17), alpha_beta,
         "", plan_status::clean},
        // The list is read in 512-byte blocks: a CR LF split between two,
        // the CR at byte 511, is one line end still.
        {"cr_lf_across_blocks", std::string(506, ' ') + "ALPHA\r\nBETA\n", alpha_beta, "",
         plan_status::clean},
        {"tab_in_a_name_is_text", "AL\tPHA\nBETA\n",
         row("3", "new", "AL\\x09PHA", "C:\\CONFS\\3") + row("4", "new", "BETA", "C:\\CONFS\\4"),
         "", plan_status::clean},
    };
    return cases;
}
