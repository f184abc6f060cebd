#include "support/show_cases.hpp"

#include "core/messages.hpp"
#include "support/scratch.hpp"

namespace {

// What the viewer shows for count bytes of 0xFF: the doubled backslash makes each escape four
// characters of text, not one byte. With the path C:\CONFS\0 in an 80-column row, 9 columns come
// before the name, 2 separate it from the path and 10 hold the path. That leaves 59 for the name,
// which 14 escapes (56) and three dots fill exactly.
std::string escapes(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; i++)
        text += "\\xFF";
    return text;
}

// One conf for tool_files to make. Conf numbers may skip, and the strings carry their own length,
// so a name or path can hold a NUL with more bytes after it, as long as the row passes the length
// too.
struct conf_entry {
    std::int64_t conf;
    std::string name; // raw bytes, as the tool would store them
    std::string path;
};

// Both files as the tool leaves them after making these confs, in this
// order, from a template whose every other byte is a pattern: a conf
// made past the end leaves a gap of zero records, and with a record
// length above 548 the last record ends after its 548th byte.
conf_files tool_files(std::uint16_t record_length, const std::vector<conf_entry> &confs)
{
    // One record in each file, handed to every expect_conf call beside files, the pair that grows.
    conf_files base = {conf_data_image(record_length, 1), ext_image(1)};
    // Just the record length word, so the pair starts with no confs. For 548 (0x0224) these are
    // the bytes 24 02, the same image that the no_confs row writes by hand.
    conf_files files = {base.data.substr(0, 2), ""};
    // Each call works on what the earlier ones left, so the order of the list counts. Confs 0 and
    // 3 alone give four records in both files, with 1 and 2 listed as bare numbers. Confs 0 and 1
    // at record length 600 give 2 + 600 + 548 = 1150 bytes of data.
    for (const conf_entry &c : confs)
        expect_conf(&files, base, 0, c.conf, c.name, c.path);
    return files;
}

// The whole pair that many rows start from: 2 + 5 * 548 = 2742 bytes of data and 5 * 256 = 1280
// bytes of extension. Names and paths must agree with five_lines, and the count and record length
// with five_summary.
conf_files five_confs()
{
    return tool_files(548, {{0, "Main Board", "C:\\CONFS\\0"},
                            {1, "Support", "C:\\CONFS\\1"},
                            {2, "Amiga", "C:\\CONFS\\2"},
                            {3, "Atari ST", "C:\\CONFS\\3"},
                            {4, "Sinclair ZX Spectrum", "C:\\CONFS\\4"}});
}

// The record sizes of the two files, for cutting them short.
const std::size_t conf_bytes = 548;
// Extension records keep this size at either record length, while conf_bytes is the step between
// data records only at 548; the row with 600-byte records writes its 600 out.
const std::size_t ext_bytes = 256;

// Works on its own copy and sets both sizes, so a file that should stay whole needs its full size
// passed. A size beyond the image would add NUL bytes instead of cutting. For the 600-byte pair, 2
// + 600 + 547 takes one byte off the 1150, which leaves conf 1 one byte short of the 548 the
// viewer needs.
conf_files cut(conf_files files, std::size_t data_size, std::size_t ext_size)
{
    files.data.resize(data_size);
    files.ext.resize(ext_size);
    return files;
}

// Five whole records stay behind the changed word, so a refusal by the viewer can come only from
// the word itself.
conf_files record_length_only(std::uint16_t record_length)
{
    conf_files files = five_confs();
    // Low byte first: 547 is 0x0223 and is stored as 23 02.
    files.data[0] = static_cast<char>(record_length & 0xFF);
    files.data[1] = static_cast<char>(record_length >> 8);
    return files;
}

// Names and paths of every kind of byte: escapes, a NUL inside the
// name field, a backslash before an x, a name too long for a row, a
// path cut by a NUL, none at all.
conf_files odd_bytes_confs()
{
    return tool_files(
        548, {{0, "Caf\xe9 \x1b[2J", "C:\\CAF\xc9\\\x7f"},
              {1, std::string("AB\0CDEFGHIJKLMNOP", 17), "C:\\" + std::string(29, 'X')},
              {2, "ABCDEFGHIJKL\\xyz", "C:\\xfiles\\2"},
              {3, "Programming languages, tools and compilers for all machines!", "C:\\CONFS\\3"},
              {4, "\xc4\xd6\xdc\xe4\xf6\xfc\xdf names", "C:\\CONFS\\4"},
              {5, "Cut path", std::string("C:\\A\0B", 6)},
              {6, "No path", ""}});
}

// Names and paths that end in a space, as another program may leave
// them, and a name cut at 60 bytes after a space, as the tool leaves it.
conf_files spaced_confs()
{
    return tool_files(548, {{0, "Trailing ", "C:\\CONFS\\0"},
                            {1, "No path ", ""},
                            {2, "Spaced path", "C:\\SP "},
                            {3, std::string(59, 'W') + " ", "C:\\CONFS\\3"}});
}

const std::vector<std::string> both = {"{data}", "{ext}"};
// Expected even when no conf is listed, as in no_confs and range_past_the_end, but not when the
// run stops before the listing.
const std::string header = "   conf  name                                      path\n";
// Indexed by conf number, so the order must be that of five_confs. The number is right-aligned in
// 7 columns and the name starts two columns later.
const char *const five_lines[] = {
    "      0  Main Board                                C:\\CONFS\\0\n",
    "      1  Support                                   C:\\CONFS\\1\n",
    "      2  Amiga                                     C:\\CONFS\\2\n",
    "      3  Atari ST                                  C:\\CONFS\\3\n",
    "      4  Sinclair ZX Spectrum                      C:\\CONFS\\4\n",
};

// The listing lines of five_confs from first to last.
std::string five_listed(std::size_t first, std::size_t last)
{
    std::string lines;
    for (std::size_t conf = first; conf <= last; conf++)
        lines += five_lines[conf];
    return lines;
}
const std::string five_summary =
    "record length 548, 5 confs in the conf data file, 5 in the extension file\n";
const std::string usage =
    "usage: vantoris-show [--script | --md] cnames.@@@ cnames.add [first [last]]\n";

} // namespace

// GoogleTest prints a value through such an operator; giving just the name keeps the file images
// out of the test output.
std::ostream &operator<<(std::ostream &out, const show_case &c)
{
    return out << c.name;
}

const std::vector<show_case> &show_cases()
{
    static const std::vector<show_case> cases = {
        {"empty_files",
         {"", ""},
         both,
         "",
         "vantoris-show: {data} ends before its record length word\n",
         1},
        {"no_confs",
         {"\x24\x02", ""},
         both,
         header + "record length 548, 0 confs in the conf data file, 0 in the extension file\n",
         "",
         0},
        {"one_conf", tool_files(548, {{0, "Main Board", "C:\\CONFS\\0"}}), both,
         header + "      0  Main Board                                C:\\CONFS\\0\n"
                  "record length 548, 1 conf in the conf data file, 1 in the extension file\n",
         "", 0},
        {"all_confs", five_confs(), both, header + five_listed(0, 4) + five_summary, "", 0},
        {"gaps_of_zero_records",
         tool_files(548, {{0, "Main Board", "C:\\CONFS\\0"}, {3, "Amiga", "C:\\CONFS\\3"}}), both,
         header + "      0  Main Board                                C:\\CONFS\\0\n"
                  "      1\n"
                  "      2\n"
                  "      3  Amiga                                     C:\\CONFS\\3\n"
                  "record length 548, 4 confs in the conf data file, 4 in the extension file\n",
         "", 0},
        {"longer_records_with_a_short_last_record",
         tool_files(600, {{0, "Main Board", "C:\\CONFS\\0"}, {1, "Support", "C:\\CONFS\\1"}}), both,
         header + "      0  Main Board                                C:\\CONFS\\0\n"
                  "      1  Support                                   C:\\CONFS\\1\n"
                  "record length 600, 2 confs in the conf data file, 2 in the extension file\n",
         "", 0},
        {"longer_records_cut_inside_the_first_548_bytes",
         cut(tool_files(600, {{0, "Main Board", "C:\\CONFS\\0"}, {1, "Support", "C:\\CONFS\\1"}}),
             2 + 600 + 547, 2 * ext_bytes),
         both,
         header + "      0  Main Board                                C:\\CONFS\\0\n"
                  "record length 600, 1 conf in the conf data file, 2 in the extension file\n",
         "vantoris-show: {data} ends inside conf 1's record, after 547 of its first 548 bytes\n",
         1},
        {"data_file_cut_inside_a_record",
         cut(five_confs(), 2 + 3 * conf_bytes + 100, 5 * ext_bytes), both,
         header + five_listed(0, 2) +
             "record length 548, 3 confs in the conf data file, 5 in the extension file\n",
         "vantoris-show: {data} ends inside conf 3's record, after 100 of its first 548 bytes\n",
         1},
        {"extension_file_shorter_than_the_data_file",
         cut(five_confs(), 2 + 5 * conf_bytes, 3 * ext_bytes + 100), both,
         header + five_listed(0, 2) +
             "record length 548, 5 confs in the conf data file, 3 in the extension file\n",
         "vantoris-show: {ext} ends before conf 3's extension record; {data} goes on to conf 4\n",
         1},
        {"extension_file_longer_than_the_data_file",
         cut(five_confs(), 2 + 2 * conf_bytes, 5 * ext_bytes + 7), both,
         header + five_listed(0, 1) +
             "record length 548, 2 confs in the conf data file, 5 in the extension file\n",
         "", 0},
        {"both_files_cut_short", cut(five_confs(), 2 + 2 * conf_bytes + 1, ext_bytes), both,
         header + five_listed(0, 0) +
             "record length 548, 2 confs in the conf data file, 1 in the extension file\n",
         "vantoris-show: {data} ends inside conf 2's record, after 1 of its first 548 bytes\n"
         "vantoris-show: {ext} ends before conf 1's extension record; {data} goes on to conf 1\n",
         1},
        {"record_length_below_548", record_length_only(547), both, "",
         "vantoris-show: {data} has record length 547, below 548: its records would overlap\n", 1},
        {"record_length_0", record_length_only(0), both, "",
         "vantoris-show: {data} has record length 0, below 548: its records would overlap\n", 1},
        // Within 79 columns: a 32-byte path narrows the name column, and a
        // name too long for the row is cut at a space, marked and shown whole
        // under it.
        {"bytes_beyond_printable_ascii_and_nul", odd_bytes_confs(), both,
         header +
             R"(      0  Caf\xE9 \x1B[2J                           C:\CAF\xC9\\x7F
      1  ABMNOP                                C:\XXXXXXXXXXXXXXXXXXXXXXXXXXXXX
      2  ABCDEFGHIJKL\x5Cxyz                       C:\x5Cxfiles\2
      3  Programming languages, tools and compilers for all...  C:\CONFS\3
         name: Programming languages, tools and compilers for all machines!
      4  \xC4\xD6\xDC\xE4\xF6\xFC\xDF names        C:\CONFS\4
      5  Cut path                                  C:\A
      6  No path
)" + "record length 548, 7 confs in the conf data file, 7 in the extension file\n",
         "", 0},
        // A space that ends a field ends no line: it shows as \x20 on the
        // screen, and as itself in the form for scripts.
        {"spaces_that_end_a_field", spaced_confs(), both,
         header +
             "      0  Trailing\\x20                              C:\\CONFS\\0\n"
             "      1  No path\\x20\n"
             "      2  Spaced path                               C:\\SP\\x20\n"
             "      3  " +
             std::string(55, 'W') + "...  C:\\CONFS\\3\n         name: " + std::string(59, 'W') +
             "\\x20\nrecord length 548, 4 confs in the conf data file, 4 in the extension file\n",
         "", 0},
        {"spaces_that_end_a_field_in_the_form_for_scripts",
         spaced_confs(),
         {"--script", "{data}", "{ext}"},
         "0\tTrailing \tC:\\CONFS\\0\n1\tNo path \t\n2\tSpaced path\tC:\\SP \n3\t" +
             std::string(59, 'W') + " \tC:\\CONFS\\3\n",
         "",
         0},
        // The form for scripts: a line per conf and nothing else, the
        // fields whole and a tab apart, escaped as on the screen.
        {"script_form",
         odd_bytes_confs(),
         {"--script", "{data}", "{ext}"},
         "0\tCaf\\xE9 \\x1B[2J\tC:\\CAF\\xC9\\\\x7F\n"
         "1\tABMNOP\tC:\\XXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n"
         "2\tABCDEFGHIJKL\\x5Cxyz\tC:\\x5Cxfiles\\2\n"
         "3\tProgramming languages, tools and compilers for all machines!\tC:\\CONFS\\3\n"
         "4\t\\xC4\\xD6\\xDC\\xE4\\xF6\\xFC\\xDF names\tC:\\CONFS\\4\n"
         "5\tCut path\tC:\\A\n"
         "6\tNo path\t\n",
         "",
         0},
        {"script_form_of_a_range_over_gaps",
         tool_files(548, {{0, "Main Board", "C:\\CONFS\\0"}, {3, "Amiga", "C:\\CONFS\\3"}}),
         {"/S", "{data}", "{ext}", "1", "3"},
         "1\t\t\n2\t\t\n3\tAmiga\tC:\\CONFS\\3\n",
         "",
         0},
        // What the files lack is said as on the screen, after the lines.
        {"script_form_of_a_cut_file",
         cut(five_confs(), 2 + 3 * conf_bytes + 100, 5 * ext_bytes),
         {"--script", "{data}", "{ext}"},
         "0\tMain Board\tC:\\CONFS\\0\n1\tSupport\tC:\\CONFS\\1\n2\tAmiga\tC:\\CONFS\\2\n",
         "vantoris-show: {data} ends inside conf 3's record, after 100 of its first 548 bytes\n",
         1},
        {"script_option_alone", five_confs(), {"--script"}, "", usage, 2},
        // A batch file of MD lines, which COMMAND.COM and cmd run: a path
        // with a space in quotes, none for a conf with no path, and a path
        // with a byte either shell reads as more than a path left out and
        // said, so that no line of the file can do anything but make a
        // folder.
        {"md_lines",
         tool_files(548, {{0, "Main Board", "C:\\CONFS\\0"},
                          {1, "Spaced", "C:\\MY CONFS\\1"},
                          {2, "No path", ""},
                          {3, "Redirected", "C:\\A>B"},
                          {4, "Accented", "C:\\CAF\xc9"},
                          {5, "Slashed", "C:/CONFS/5"},
                          {6, "Per cent", "C:\\100%"},
                          {7, "Amiga", "C:\\CONFS\\7"}}),
         {"--md", "{data}", "{ext}"},
         "MD C:\\CONFS\\0\nMD \"C:\\MY CONFS\\1\"\nMD C:\\CONFS\\7\n",
         "vantoris-show: conf 3's path cannot go in an MD line: C:\\A>B\n"
         "vantoris-show: conf 4's path cannot go in an MD line: C:\\CAF\\xC9\n"
         "vantoris-show: conf 5's path cannot go in an MD line: C:/CONFS/5\n"
         "vantoris-show: conf 6's path cannot go in an MD line: C:\\100%\n",
         1},
        {"md_lines_of_a_range",
         five_confs(),
         {"/M", "{data}", "{ext}", "3", "4"},
         "MD C:\\CONFS\\3\nMD C:\\CONFS\\4\n",
         "",
         0},
        {"from_first_to_the_end",
         five_confs(),
         {"{data}", "{ext}", "3"},
         header + five_listed(3, 4) + five_summary,
         "",
         0},
        {"from_first_to_last",
         five_confs(),
         {"{data}", "{ext}", "1", "2"},
         header + five_listed(1, 2) + five_summary,
         "",
         0},
        {"last_past_the_end",
         five_confs(),
         {"{data}", "{ext}", "4", "100"},
         header + five_listed(4, 4) + five_summary,
         "",
         0},
        {"range_past_the_end",
         five_confs(),
         {"{data}", "{ext}", "5", "9"},
         header + five_summary,
         "",
         0},
        {"range_before_a_cut",
         cut(five_confs(), 2 + 3 * conf_bytes + 100, 5 * ext_bytes),
         {"{data}", "{ext}", "0", "0"},
         header + five_listed(0, 0) +
             "record length 548, 3 confs in the conf data file, 5 in the extension file\n",
         "vantoris-show: {data} ends inside conf 3's record, after 100 of its first 548 bytes\n",
         1},
        {"missing_data_file",
         five_confs(),
         {"{dir}/missing", "{ext}"},
         "",
         "vantoris-show: cannot open {dir}/missing\n",
         1},
        {"missing_extension_file",
         five_confs(),
         {"{data}", "{dir}/missing"},
         "",
         "vantoris-show: cannot open {dir}/missing\n",
         1},
        // 60 bytes that each show as an escape: 240 columns of name,
        // wrapped under the row 16 escapes a line, none of them split.
        {"sixty_escaped_bytes", tool_files(548, {{0, std::string(60, '\xff'), "C:\\CONFS\\0"}}),
         both,
         header + "      0  " + escapes(13) + "...  C:\\CONFS\\0\n         name: " + escapes(16) +
             "\n" + std::string(15, ' ') + escapes(16) + "\n" + std::string(15, ' ') + escapes(16) +
             "\n" + std::string(15, ' ') + escapes(12) +
             "\nrecord length 548, 1 conf in the conf data file, 1 in the extension file\n",
         "", 0},
        {"no_argument", five_confs(), {}, "", usage, 2},
        {"help_on_standard_output",
         five_confs(),
         {"--help"},
         "usage: vantoris-show [--script | --md] cnames.@@@ cnames.add [first [last]]\n"
         "Lists the confs of a conf data file and its extension file, from first to\n"
         "last when given, and writes nothing. Exit status 0 when every conf the files\n"
         "should hold was shown, 1 when a file is missing, unreadable or cut short, 2\n"
         "for a wrong command line. With --script (/S), a line per conf and nothing\n"
         "else: number, name and path, a tab apart, as the manual says; with --md (/M),\n"
         "a batch file of MD lines that make the confs' folders.\n",
         "",
         0},
        {"version",
         five_confs(),
         {"--version"},
         std::string("vantoris-show (") + banner_line + ")\n",
         "",
         0},
        {"one_argument", five_confs(), {"{data}"}, "", usage, 2},
        {"five_arguments", five_confs(), {"{data}", "{ext}", "1", "2", "3"}, "", usage, 2},
        {"number_with_trailing_letters",
         five_confs(),
         {"{data}", "{ext}", "12abc"},
         "",
         "vantoris-show: 12abc is not a conf number (0 to 2147483647)\n" + usage,
         2},
        {"first_after_last",
         five_confs(),
         {"{data}", "{ext}", "3", "1"},
         "",
         "vantoris-show: first conf 3 comes after last conf 1\n" + usage,
         2},
        // Checked before the files are opened.
        {"usage_before_a_missing_file",
         five_confs(),
         {"{dir}/missing", "{ext}", "x"},
         "",
         "vantoris-show: x is not a conf number (0 to 2147483647)\n" + usage,
         2},
    };
    return cases;
}
