#include "support/plan_cases.hpp"

const std::string plan_header =
    "   conf  today      name                                      path\n";

namespace {

std::string padded(const std::string &text, std::size_t width)
{
    return text + std::string(text.size() < width ? width - text.size() : 0, ' ');
}

// A listing row: number right-aligned in 7, what stands there today in
// 10, name from column 21 (in 40 when the path follows on the row);
// then, under it, what stands there today when named is given.
std::string row(const std::string &number, const std::string &today, const std::string &name,
                const std::string &path, const std::string &named = "")
{
    std::string line =
        std::string(7 - number.size(), ' ') + number + "  " + padded(today, 10) + " ";
    if (name.size() <= 40 && 62 + path.size() <= 79)
        line += padded(name, 40) + "  " + path + "\n";
    else
        line += name + "\n         path:      " + path + "\n";
    return line + (named.empty() ? "" : "         today:     " + named + "\n");
}

// A summary: confs made, then each kind, the gap confs left, the sizes.
std::string summary(const std::string &made, const std::string &fresh, const std::string &filled,
                    const std::string &overwritten, const std::string &partial,
                    const std::string &left, const std::string &sizes)
{
    return "confs made: " + made + "\nnew confs: " + fresh + "\ngap confs filled: " + filled +
           "\noverwritten: " + overwritten + "\nheld in part: " + partial +
           "\ngap confs left: " + left + "\n" + sizes;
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

// The conf data file lacks conf 2's record; the extension file holds it.
conf_files data_one_short()
{
    conf_files files = plan_three_confs();
    files.data.resize(2 + std::size_t{2} * 548);
    return files;
}

// Conf 3's records in part: 100 bytes of its data record, 10 of its
// extension record.
conf_files ending_inside_conf_3()
{
    conf_files files = plan_three_confs();
    files.data += bytes(100, 'D');
    files.ext += bytes(10, 'E');
    return files;
}

// Conf 1 with one record all zero and the other as it was.
conf_files zero_record_of_conf_1(bool data)
{
    conf_files files = plan_three_confs();
    if (data)
        files.data.replace(2 + 548, 548, bytes(548, '\0'));
    else
        files.ext.replace(256, 256, bytes(256, '\0'));
    return files;
}

// Conf 1's records all zero bytes but one: the first of its data record
// (a one-letter name), or the last of its extension record (no name).
conf_files one_byte_of_conf_1(bool first_of_data)
{
    conf_files files = plan_three_confs();
    files.data.replace(2 + 548, 548, bytes(548, '\0'));
    files.ext.replace(256, 256, bytes(256, '\0'));
    if (first_of_data)
        files.data[2 + 548] = 'X';
    else
        files.ext[256 + 255] = '\x01';
    return files;
}

// Template conf 1 with a directory prefix of 30 bytes.
conf_files with_long_prefix()
{
    conf_files files = plan_three_confs();
    set_template_path(&files.data, 1, "C:\\" + std::string(26, 'Q') + "\\1");
    return files;
}

// Conf 1 named with 60 bytes, 13 of them in the name field.
conf_files long_named_conf_1()
{
    conf_files files = plan_three_confs();
    files.data.replace(2 + 548, 13, bytes(13, 'O'));
    files.ext.replace(256 + 208, 47, bytes(47, 'O'));
    return files;
}

// Template conf 1 with the path field given.
conf_files template_path(const std::string &path)
{
    conf_files files = plan_three_confs();
    set_template_path(&files.data, 1, path);
    return files;
}

} // namespace

std::ostream &operator<<(std::ostream &out, const plan_case &c)
{
    return out << c.name;
}

namespace {

const std::string grows_by_two = "conf data file grows from 1646 to 2742 bytes\n"
                                 "extension file grows from 768 to 1280 bytes\n";
const std::string two_new =
    row("3", "new", "ALPHA", "C:\\CONFS\\3") + row("4", "new", "BETA", "C:\\CONFS\\4") +
    summary("2 (3 to 4)", "2 (3 to 4)", "none", "none", "none", "none", grows_by_two);
const std::string name_61 = std::string(60, 'N') + "X";
// A name of 60 bytes without a space, as the row's 59 columns and the
// line under show it.
std::string sixty_of(char letter)
{
    return std::string(59, letter) + "\n" + std::string(20, ' ') + letter;
}
// 59 bytes, then the two of a UTF-8 e acute: the 60th byte is its first.
const std::string name_utf8 = std::string(59, 'U') + "\xc3\xa9";
const std::string stays = "conf data file stays 1646 bytes\nextension file stays 768 bytes\n";
const std::string refused = "verdict: refused: the run would write nothing\n";

} // namespace

const std::string plan_clean_verdict = "verdict: clean: nothing overwritten, nothing to warn of\n";

const std::vector<plan_case> &plan_cases()
{
    static const std::vector<plan_case> cases = {
        {"clean", plan_three_confs(), "ALPHA\r\nBETA\r\n", "1", "3",
         plan_header + two_new + plan_clean_verdict, plan_status::clean},
        {"overwriting", plan_three_confs(), "ALPHA\r\nBETA\r\nGAMMA\r\n", "1", "1",
         plan_header + row("1", "overwrites", "ALPHA", "C:\\CONFS\\1", "Support") +
             row("2", "overwrites", "BETA", "C:\\CONFS\\2", "Amiga") +
             row("3", "new", "GAMMA", "C:\\CONFS\\3") +
             summary("3 (1 to 3)", "1 (3)", "none", "2 (1 to 2)", "none", "none",
                     "conf data file grows from 1646 to 2194 bytes\n"
                     "extension file grows from 768 to 1024 bytes\n") +
             "verdict: overwrites confs 1 to 2\n",
         plan_status::overwrites_or_warnings},
        // A gap conf of today is filled, not overwritten; the ranges skip it.
        {"over_a_gap_conf", with_gap_conf(), "A\nB\nC\n", "0", "0",
         plan_header + row("0", "overwrites", "A", "C:\\CONFS\\0", "Main Board") +
             row("1", "gap", "B", "C:\\CONFS\\1") +
             row("2", "overwrites", "C", "C:\\CONFS\\2", "Amiga") +
             summary("3 (0 to 2)", "none", "1", "2 (0, 2)", "none", "none", stays) +
             "verdict: overwrites confs 0, 2\n",
         plan_status::overwrites_or_warnings},
        // A zero record beside a live one is an existing conf, not a gap:
        // the live record's bytes are lost.
        {"zero_data_record_beside_a_live_one", zero_record_of_conf_1(true), "A\n", "0", "1",
         plan_header + row("1", "overwrites", "A", "C:\\CONFS\\1", "(no name)") +
             summary("1 (1)", "none", "none", "1 (1)", "none", "none", stays) +
             "verdict: overwrites confs 1\n",
         plan_status::overwrites_or_warnings},
        {"zero_ext_record_beside_a_live_one", zero_record_of_conf_1(false), "A\n", "0", "1",
         plan_header + row("1", "overwrites", "A", "C:\\CONFS\\1", "Support") +
             summary("1 (1)", "none", "none", "1 (1)", "none", "none", stays) +
             "verdict: overwrites confs 1\n",
         plan_status::overwrites_or_warnings},
        // One byte not zero makes a live record: the first byte, the last.
        {"zero_but_the_first_byte", one_byte_of_conf_1(true), "A\n", "0", "1",
         plan_header + row("1", "overwrites", "A", "C:\\CONFS\\1", "X") +
             summary("1 (1)", "none", "none", "1 (1)", "none", "none", stays) +
             "verdict: overwrites confs 1\n",
         plan_status::overwrites_or_warnings},
        {"zero_but_the_last_byte", one_byte_of_conf_1(false), "A\n", "0", "1",
         plan_header + row("1", "overwrites", "A", "C:\\CONFS\\1", "(no name)") +
             summary("1 (1)", "none", "none", "1 (1)", "none", "none", stays) +
             "verdict: overwrites confs 1\n",
         plan_status::overwrites_or_warnings},
        {"data_record_without_extension_record", ext_one_short(), "A\n", "0", "2",
         plan_header +
             row("2", "partial", "A", "C:\\CONFS\\2", "data: whole record; extension: none") +
             summary("1 (2)", "none", "none", "1 (2)", "1 (2)", "none",
                     "conf data file stays 1646 bytes\n"
                     "extension file grows from 512 to 768 bytes\n") +
             "verdict: overwrites confs 2\n",
         plan_status::overwrites_or_warnings},
        {"extension_record_without_data_record", data_one_short(), "A\n", "0", "2",
         plan_header +
             row("2", "partial", "A", "C:\\CONFS\\2", "data: none; extension: whole record") +
             summary("1 (2)", "none", "none", "1 (2)", "1 (2)", "none",
                     "conf data file grows from 1098 to 1646 bytes\n"
                     "extension file stays 768 bytes\n") +
             "verdict: overwrites confs 2\n",
         plan_status::overwrites_or_warnings},
        // Past the shorter file, the data record of conf 2 keeps its bytes:
        // no gap conf, and never "zero bytes".
        {"start_past_the_shorter_file", ext_one_short(), "A\n", "0", "4",
         plan_header + row("4", "new", "A", "C:\\CONFS\\4") +
             summary("1 (4)", "1 (4)", "none", "none", "none", "1 (3)",
                     "conf data file grows from 1646 to 2742 bytes\n"
                     "extension file grows from 512 to 1280 bytes\n") +
             "warning: gap confs left: 1, the first conf 3\n"
             "  the run skips them, the files filling them with zero bytes: start lower?\n"
             "warning: confs skipped that one file holds: 1, the first conf 2\n"
             "  the shorter file fills with zero bytes there: check with vantoris-show\n"
             "verdict: look first: nothing overwritten, but 2 warnings\n",
         plan_status::overwrites_or_warnings},
        // Past files that end inside conf 3: the gap confs left begin
        // after it, and conf 3 is skipped with bytes of it in the files.
        {"start_past_files_ending_inside_a_conf", ending_inside_conf_3(), "A\n", "0", "6",
         plan_header + row("6", "new", "A", "C:\\CONFS\\6") +
             summary("1 (6)", "1 (6)", "none", "none", "none", "2 (4 to 5)",
                     "conf data file grows from 1746 to 3838 bytes\n"
                     "extension file grows from 778 to 1792 bytes\n") +
             "warning: gap confs left: 2, the first conf 4\n"
             "  the run skips them, the files filling them with zero bytes: start lower?\n"
             "warning: confs skipped that one file holds: 1, the first conf 3\n"
             "  the shorter file fills with zero bytes there: check with vantoris-show\n"
             "verdict: look first: nothing overwritten, but 2 warnings\n",
         plan_status::overwrites_or_warnings},
        {"files_end_inside_the_start_conf", ending_inside_conf_3(), "A\n", "0", "3",
         plan_header +
             row("3", "partial", "A", "C:\\CONFS\\3",
                 "data: 100 of 548 bytes; extension: 10 of 256 bytes") +
             summary("1 (3)", "none", "none", "1 (3)", "1 (3)", "none",
                     "conf data file grows from 1746 to 2194 bytes\n"
                     "extension file grows from 778 to 1024 bytes\n") +
             "verdict: overwrites confs 3\n",
         plan_status::overwrites_or_warnings},
        {"files_end_inside_a_later_conf", ending_inside_conf_3(), "A\nB\n", "0", "2",
         plan_header + row("2", "overwrites", "A", "C:\\CONFS\\2", "Amiga") +
             row("3", "partial", "B", "C:\\CONFS\\3",
                 "data: 100 of 548 bytes; extension: 10 of 256 bytes") +
             summary("2 (2 to 3)", "none", "none", "2 (2 to 3)", "1 (3)", "none",
                     "conf data file grows from 1746 to 2194 bytes\n"
                     "extension file grows from 778 to 1024 bytes\n") +
             "verdict: overwrites confs 2 to 3\n",
         plan_status::overwrites_or_warnings},
        {"gap", plan_three_confs(), "A\n", "1", "6",
         plan_header + row("6", "new", "A", "C:\\CONFS\\6") +
             summary("1 (6)", "1 (6)", "none", "none", "none", "3 (3 to 5)",
                     "conf data file grows from 1646 to 3838 bytes\n"
                     "extension file grows from 768 to 1792 bytes\n") +
             "warning: gap confs left: 3, the first conf 3\n"
             "  the run skips them, the files filling them with zero bytes: start lower?\n"
             "verdict: look first: nothing overwritten, but 1 warning\n",
         plan_status::overwrites_or_warnings},
        // Conf 0 is a first conf like any other.
        {"first_conf_0_in_a_warning", plan_three_confs(), name_61 + "\n", "1", "0",
         plan_header + row("0", "overwrites", sixty_of('N'), "C:\\CONFS\\0", "Main Board") +
             summary("1 (0)", "none", "none", "1 (0)", "none", "none", stays) +
             "warning: names cut at 60 bytes: 1, the first conf 0\n"
             "  only a name's first 60 bytes are stored: shorten the names\n"
             "verdict: overwrites confs 0; 1 warning\n",
         plan_status::overwrites_or_warnings},
        // Both names of 60 bytes, each wrapped at 79 columns.
        {"sixty_byte_names_over_each_other", long_named_conf_1(), std::string(60, 'L') + "\n", "0",
         "1",
         plan_header + row("1", "overwrites", sixty_of('L'), "C:\\CONFS\\1", sixty_of('O')) +
             summary("1 (1)", "none", "none", "1 (1)", "none", "none", stays) +
             "verdict: overwrites confs 1\n",
         plan_status::overwrites_or_warnings},
        // Where the row's columns end: a 40-byte name beside a path of 17
        // bytes, which ends in column 79; conf 10's path of 18 goes under.
        {"path_of_17_bytes_on_the_row_of_18_under_it",
         template_path("C:\\" + std::string(12, 'Q') + "\\1"), std::string(40, 'G') + "\nB\n", "1",
         "9",
         plan_header +
             row("9", "new", std::string(40, 'G'), "C:\\" + std::string(12, 'Q') + "\\9") +
             row("10", "new", "B", "C:\\" + std::string(12, 'Q') + "\\10") +
             summary("2 (9 to 10)", "2 (9 to 10)", "none", "none", "none", "6 (3 to 8)",
                     "conf data file grows from 1646 to 6030 bytes\n"
                     "extension file grows from 768 to 2816 bytes\n") +
             "warning: gap confs left: 6, the first conf 3\n"
             "  the run skips them, the files filling them with zero bytes: start lower?\n"
             "verdict: look first: nothing overwritten, but 1 warning\n",
         plan_status::overwrites_or_warnings},
        // A template path with no folder: the path is the number alone,
        // in its column still.
        {"one_character_path", template_path("CONF1"), std::string(40, 'G') + "\n", "1", "3",
         plan_header + row("3", "new", std::string(40, 'G'), "3") +
             summary("1 (3)", "1 (3)", "none", "none", "none", "none",
                     "conf data file grows from 1646 to 2194 bytes\n"
                     "extension file grows from 768 to 1024 bytes\n") +
             plan_clean_verdict,
         plan_status::clean},
        // 59 bytes fill the row from column 20: the path goes under.
        {"name_of_59_bytes_and_a_path_of_10", plan_three_confs(), std::string(59, 'M') + "\n", "1",
         "3",
         plan_header + row("3", "new", std::string(59, 'M'), "C:\\CONFS\\3") +
             summary("1 (3)", "1 (3)", "none", "none", "none", "none",
                     "conf data file grows from 1646 to 2194 bytes\n"
                     "extension file grows from 768 to 1024 bytes\n") +
             plan_clean_verdict,
         plan_status::clean},
        {"empty_list", plan_three_confs(), "", "1", "3",
         plan_header + summary("none", "none", "none", "none", "none", "none", stays) +
             "warning: the list makes no conf\n"
             "  it is empty or blank, or a Ctrl-Z ends it: check its name and text\n"
             "verdict: look first: nothing overwritten, but 1 warning\n",
         plan_status::overwrites_or_warnings},
        {"refused", plan_three_confs(), "A\n", "3", "3", "Unable to read {data}\n" + refused,
         plan_status::refused},
        {"refused_at_a_conf_it_cannot_make", plan_three_confs(), "A\nB\n", "1", "2147483647",
         plan_header + "Unable to make conf 2147483647\n" + refused, plan_status::refused},
        // A 30-byte directory prefix: conf 99's path fits the field, conf
        // 100's does not. The summary still tells of the confs before it.
        {"stops_part_way", with_long_prefix(), "A\nB\n", "1", "99",
         plan_header + row("99", "new", "A", std::string("C:\\") + std::string(26, 'Q') + "\\99") +
             "Unable to make conf 100\n" +
             summary("1 (99)", "1 (99)", "none", "none", "none", "96 (3 to 98)",
                     "conf data file grows from 1646 to 54802 bytes\n"
                     "extension file grows from 768 to 25600 bytes\n") +
             "warning: gap confs left: 96, the first conf 3\n"
             "  the run skips them, the files filling them with zero bytes: start lower?\n"
             "verdict: stops at conf 100 after making 1 conf: the files change\n",
         plan_status::stopped},
    };
    return cases;
}

std::ostream &operator<<(std::ostream &out, const plan_list_case &c)
{
    return out << c.name;
}

std::string plan_made(int count)
{
    if (count == 0)
        return summary("none", "none", "none", "none", "none", "none",
                       "conf data file stays 1646 bytes\nextension file stays 768 bytes\n");
    return count == 1
               ? summary("1 (3)", "1 (3)", "none", "none", "none", "none",
                         "conf data file grows from 1646 to 2194 bytes\n"
                         "extension file grows from 768 to 1024 bytes\n")
               : summary("2 (3 to 4)", "2 (3 to 4)", "none", "none", "none", "none", grows_by_two);
}

namespace {

const std::string alpha = row("3", "new", "ALPHA", "C:\\CONFS\\3");
const std::string alpha_beta = alpha + row("4", "new", "BETA", "C:\\CONFS\\4");

const std::string look_1 = "verdict: look first: nothing overwritten, but 1 warning\n";
const std::string look_2 = "verdict: look first: nothing overwritten, but 2 warnings\n";
const std::string cut_60 = "warning: names cut at 60 bytes: 1, the first conf 4\n"
                           "  only a name's first 60 bytes are stored: shorten the names\n";
const std::string blank_note = "note: blank lines: 1\n  they take no number\n";
const std::string no_line_end = "note: the last line has no line end; it is read all the same\n";

std::string after_ctrl_z(int lines)
{
    return "warning: lines after the Ctrl-Z that ends the list: " + std::to_string(lines) +
           "\n  the tool never reads them: remove the Ctrl-Z to make them confs\n";
}

} // namespace

const std::vector<plan_list_case> &plan_list_cases()
{
    static const std::vector<plan_list_case> cases = {
        {"name_cut_at_60", "ALPHA\n" + name_61 + "\n",
         alpha + row("4", "new", sixty_of('N'), "C:\\CONFS\\4"), cut_60 + look_1,
         plan_status::overwrites_or_warnings},
        // Cut after a space, the name ends in one: it shows as \x20, and
        // the line ends in no space.
        {"name_cut_after_a_space", "ALPHA\n" + std::string(59, 'N') + " XYZ\n",
         alpha + row("4", "new", std::string(59, 'N') + "\n" + std::string(20, ' ') + "\\x20",
                     "C:\\CONFS\\4"),
         cut_60 + look_1, plan_status::overwrites_or_warnings},
        // 60 bytes and trailing blanks: nothing of the name is lost.
        {"name_of_60_and_blanks_is_not_cut", std::string(60, 'N') + " \t \nBETA\n",
         row("3", "new", sixty_of('N'), "C:\\CONFS\\3") + row("4", "new", "BETA", "C:\\CONFS\\4"),
         plan_clean_verdict, plan_status::clean},
        {"name_cut_inside_a_utf8_character", "ALPHA\n" + name_utf8 + "\n",
         // An escape is never split: it goes on under the name.
         alpha + row("4", "new", std::string(59, 'U') + "\n" + std::string(20, ' ') + "\\xC3",
                     "C:\\CONFS\\4"),
         cut_60 +
             "warning: names cut inside a UTF-8 character: 1, the first conf 4\n"
             "  such a name ends in part of a character: shorten it\n" +
             look_2,
         plan_status::overwrites_or_warnings},
        // A whole two-byte character as the 59th and 60th bytes.
        {"name_cut_after_a_whole_utf8_character", "ALPHA\n" + std::string(58, 'U') + "\xc3\xa9X\n",
         alpha + row("4", "new", std::string(58, 'U') + "\n" + std::string(20, ' ') + "\\xC3\\xA9",
                     "C:\\CONFS\\4"),
         cut_60 + look_1, plan_status::overwrites_or_warnings},
        // UTF-16 with its byte order mark: the first line's text ends at
        // the NUL after its first letter, and every later line starts with
        // a NUL and is blank.
        {"utf16_list",
         bytes("\xff\xfe"
               "A\0L\0\r\0\n\0B\0\r\0\n\0",
               16),
         row("3", "new", "\\xFF\\xFEA", "C:\\CONFS\\3"),
         "warning: NUL bytes in the list: 7\n"
         "  saved as UTF-16? A line ends at its first NUL: save the list as DOS text\n" +
             blank_note + no_line_end + look_1,
         plan_status::overwrites_or_warnings},
        {"utf8_byte_order_mark",
         "\xef\xbb\xbf"
         "ALPHA\r\nBETA\r\n",
         row("3", "new", "\\xEF\\xBB\\xBFALPHA", "C:\\CONFS\\3") +
             row("4", "new", "BETA", "C:\\CONFS\\4"),
         "warning: the list starts with a UTF-8 byte order mark\n"
         "  its bytes begin the first name: save the list without it\n" +
             look_1,
         plan_status::overwrites_or_warnings},
        // Two bytes of a byte order mark are no mark.
        {"two_bytes_of_a_byte_order_mark",
         "\xef\xbb"
         "ALPHA\r\nBETA\r\n",
         row("3", "new", "\\xEF\\xBBALPHA", "C:\\CONFS\\3") +
             row("4", "new", "BETA", "C:\\CONFS\\4"),
         plan_clean_verdict, plan_status::clean},
        {"bare_cr_line_ends", "ALPHA\rBETA\r", row("3", "new", "ALPHABETA", "C:\\CONFS\\3"),
         "warning: CRs with no LF after them: 2\n"
         "  a CR ends no line, so the lines on either side make one name: use CR LF\n" +
             no_line_end + look_1,
         plan_status::overwrites_or_warnings},
        {"control_bytes", "AL\x01PHA\nBE\x7fTA\n",
         row("3", "new", "AL\\x01PHA", "C:\\CONFS\\3") +
             row("4", "new", "BE\\x7FTA", "C:\\CONFS\\4"),
         "warning: control bytes in the list: 2\n"
         "  bytes below 20h but tab, CR and LF, and 7Fh, are not text: remove them\n" +
             look_1,
         plan_status::overwrites_or_warnings},
        // 1Fh is the last byte below 20h.
        {"unit_separator_is_a_control_byte", "AL\x1fPHA\nBETA\n",
         row("3", "new", "AL\\x1FPHA", "C:\\CONFS\\3") + row("4", "new", "BETA", "C:\\CONFS\\4"),
         "warning: control bytes in the list: 1\n"
         "  bytes below 20h but tab, CR and LF, and 7Fh, are not text: remove them\n" +
             look_1,
         plan_status::overwrites_or_warnings},
        // A Thai letter's three bytes, cut after the first two.
        {"name_cut_inside_a_3_byte_character", "ALPHA\n" + std::string(58, 'U') + "\xe0\xb8\x81\n",
         alpha + row("4", "new", std::string(58, 'U') + "\n" + std::string(20, ' ') + "\\xE0\\xB8",
                     "C:\\CONFS\\4"),
         cut_60 +
             "warning: names cut inside a UTF-8 character: 1, the first conf 4\n"
             "  such a name ends in part of a character: shorten it\n" +
             look_2,
         plan_status::overwrites_or_warnings},
        {"blank_lines_are_a_note", "\r\nALPHA\r\n \t\r\n\r\nBETA\r\n", alpha_beta,
         "note: blank lines: 3\n  they take no number\n" + plan_clean_verdict, plan_status::clean},
        {"blank_lines_only_make_no_conf", "\r\n \t\r\n", "",
         "warning: the list makes no conf\n"
         "  it is empty or blank, or a Ctrl-Z ends it: check its name and text\n"
         "note: blank lines: 2\n  they take no number\n" +
             look_1,
         plan_status::overwrites_or_warnings},
        {"ctrl_z_first_makes_no_conf",
         "\x1a"
         "ALPHA\r\n",
         "",
         "warning: lines after the Ctrl-Z that ends the list: 1\n"
         "  the tool never reads them: remove the Ctrl-Z to make them confs\n"
         "warning: the list makes no conf\n"
         "  it is empty or blank, or a Ctrl-Z ends it: check its name and text\n" +
             look_2,
         plan_status::overwrites_or_warnings},
        {"last_line_without_line_end_is_a_note", "ALPHA\r\nBETA", alpha_beta,
         no_line_end + plan_clean_verdict, plan_status::clean},
        // A Ctrl-Z ends the data: blanks after it are no loss, and no
        // fault of the list's.
        {"blanks_after_ctrl_z_do_not_count", bytes("ALPHA\r\nBETA\r\n\x1a\r\n\0 \x1a", 18),
         alpha_beta, plan_clean_verdict, plan_status::clean},
        // Text after it is never read: two lines, the last without a line
        // end, past a 512-byte block's end.
        {"lines_after_ctrl_z",
         "ALPHA\r\nBETA\r\n\x1a"
         "GAMMA\r\n" +
             std::string(600, ' ') + "\r\n\x01",
         alpha_beta,
         "warning: lines after the Ctrl-Z that ends the list: 2\n"
         "  the tool never reads them: remove the Ctrl-Z to make them confs\n" +
             look_1,
         plan_status::overwrites_or_warnings},
        // A Ctrl-Z in the first block, the only text after it in the second.
        {"text_after_ctrl_z_in_the_next_block",
         "ALPHA\r\nBETA\r\n\x1a" + std::string(600, ' ') + "\r\nGAMMA\r\n", alpha_beta,
         after_ctrl_z(1) + look_1, plan_status::overwrites_or_warnings},
        // A Ctrl-Z at a line's start, inside one, and before a last line
        // without its line end.
        {"ctrl_z_before_a_name",
         "ALPHA\n\x1a"
         "B\n",
         alpha, after_ctrl_z(1) + look_1, plan_status::overwrites_or_warnings},
        {"ctrl_z_after_a_name", "ALPHA\nBETA\x1a\n", alpha_beta, no_line_end + plan_clean_verdict,
         plan_status::clean},
        {"ctrl_z_before_a_line_without_its_end", "ALPHA\n\x1a\nBETA", alpha,
         after_ctrl_z(1) + look_1, plan_status::overwrites_or_warnings},
        // A tab is a blank, after a Ctrl-Z too.
        {"tab_after_ctrl_z", "ALPHA\nBETA\n\x1a\t\r\n", alpha_beta, plan_clean_verdict,
         plan_status::clean},
        // The list is read in 512-byte blocks: a CR LF split between two,
        // the CR at byte 511, is one line end still.
        {"cr_lf_across_blocks", std::string(506, ' ') + "ALPHA\r\nBETA\n", alpha_beta,
         plan_clean_verdict, plan_status::clean},
        // A backslash before an x is escaped, so that the name reads back.
        {"name_of_backslash_x", "\\xyz\nBETA\n",
         row("3", "new", "\\x5Cxyz", "C:\\CONFS\\3") + row("4", "new", "BETA", "C:\\CONFS\\4"),
         plan_clean_verdict, plan_status::clean},
        {"tab_in_a_name_is_text", "AL\tPHA\nBETA\n",
         row("3", "new", "AL\\x09PHA", "C:\\CONFS\\3") + row("4", "new", "BETA", "C:\\CONFS\\4"),
         plan_clean_verdict, plan_status::clean},
    };
    return cases;
}

// The numbers a listing names, in order, and the line after its rows.
std::vector<std::int64_t> listed_confs(const std::string &out, std::string *after)
{
    std::vector<std::int64_t> confs;
    std::size_t at = out.compare(0, plan_header.size(), plan_header) == 0 ? plan_header.size() : 0;
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        if (out.compare(at, 9, "         ") == 0)
            continue; // a line under a row
        std::size_t first = out.find_first_not_of(' ', at);
        std::size_t digits = out.find_first_not_of("-0123456789", first);
        if (digits == first || digits > end || out.compare(digits, 2, "  ") != 0)
            break;
        confs.push_back(std::stoll(out.substr(first, digits - first)));
    }
    *after = out.substr(at, out.find('\n', at) - at);
    return confs;
}
