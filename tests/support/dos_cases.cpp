#include "support/dos_cases.hpp"

#include <filesystem>

#include "core/messages.hpp"
#include "support/run_cases.hpp"

namespace fs = std::filesystem;

const char dos_data_name[] = "cnames.@@@";
const char dos_ext_name[] = "cnames.add";
const char dos_list_name[] = "conflist";

std::ostream &operator<<(std::ostream &out, const dos_case &c)
{
    return out << c.name;
}

dos_case dos_case_of(const std::string &name, const run_input &input)
{
    dos_case c;
    c.name = name;
    c.files = input.files;
    c.list = input.list;
    c.args = {dos_data_name, dos_ext_name, dos_list_name, input.template_conf, input.start};
    return c;
}

namespace {

// The records at the far end of the 32-bit positions. DOSBox seeks with
// a signed 32-bit position, so beyond 2 GiB it reaches only the end of
// the file: the data file is made to end where the far conf's record
// starts, and the extension file too, as DOS would fill a gap with
// gigabytes of zeros.
dos_case far_conf(const std::string &name, std::uint16_t record_length, std::int64_t conf)
{
    conf_files files{conf_data_image(record_length, 3), ext_image(2)};
    set_template_path(&files.data, 1, "C:\\CONFS\\1");
    dos_case c = dos_case_of(name, {files, "EDGE OF THE RANGE\r\n", "1", std::to_string(conf)});
    c.data_size = 2 + static_cast<std::uint64_t>(conf) * record_length;
    c.ext_size = static_cast<std::uint64_t>(conf) * 256;
    c.shows = "\n" + std::to_string(conf) + " ";
    return c;
}

// The names of a long list: 40 of them, 22 bytes a line, so that
// lines straddle the 512-byte blocks the list is read in.
bytes long_list()
{
    bytes list;
    for (int i = 0; i < 40; i++)
        list += "  CONF NUMBER " + std::to_string(1000 + i) + " \t\r\n";
    return list;
}

void add_table_rows(std::vector<dos_case> *cases)
{
    for (const path_case &c : path_cases())
        cases->push_back(dos_case_of(std::string("path_") + c.name, input_of(c)));
    for (const refusal_case &c : refusal_cases()) {
        if (!c.dos_can_pass)
            continue;
        dos_case d = dos_case_of(std::string("refused_") + c.name, input_of(c));
        d.missing = c.missing;
        cases->push_back(d);
    }
    for (const unmakeable_case &c : unmakeable_cases())
        cases->push_back(dos_case_of(std::string("unmakeable_") + c.name, input_of(c)));
}

// The whole runs beyond the tables: the man page's example, the list's
// rules, the argument counts, files DOS refuses, the 4 GiB edge.
void add_whole_runs(std::vector<dos_case> *cases, const conf_files &example,
                    const bytes &example_list)
{
    const conf_files ten = ten_confs();
    conf_files named = ten; // the template's own name bytes must not survive
    put_field(&named.data, 2 + 5 * 548, 14, "TEMPLATENAME!");
    put_field(&named.ext, 5 * 256 + 208, 48, std::string(47, 'T'));
    conf_files long_records{conf_data_image(600, 10), ext_image(10)};
    set_template_path(&long_records.data, 3, "C:\\CONFS\\3");
    const bytes names = "THIRTEEN_BYTE\r\nFOURTEEN_BYTES\r\n" + std::string(60, 'S') + "\r\n" +
                        std::string(59, 'L') + "XYZ\r\n\xe9t\xe9 caf\xe9 \t na\xefve\r\n";

    cases->push_back(dos_case_of("man_page_example", {ten, "ALPHA\r\n\r\nBETA\r\n", "5", "12"}));
    // The files show that the run to a device made its confs.
    dos_case to_device =
        dos_case_of("output_to_a_device", {ten, "ALPHA\r\n\r\nBETA\r\n", "5", "12"});
    to_device.to_device = true;
    cases->push_back(to_device);
    cases->push_back(dos_case_of("empty_list", {ten, "", "5", "100"}));
    cases->push_back(
        dos_case_of("ctrl_z_ends_the_list", {ten, "ONE\r\nTWO\x1aTHREE\r\n", "5", "6"}));
    cases->push_back(dos_case_of("blank_lines_then_ctrl_z", {ten,
                                                             "\r\n \t\r\n\x1a"
                                                             "ALPHA\r\n",
                                                             "5", "100"}));
    cases->push_back(dos_case_of("template_overwritten", {ten, "ONE\nTWO\nTHREE\n", "5", "4"}));
    cases->push_back(dos_case_of("names_split_and_cut_after_60", {named, names, "5", "20"}));
    cases->push_back(dos_case_of("list_of_880_bytes", {ten, long_list(), "5", "10"}));
    cases->push_back(dos_case_of("line_of_600_bytes",
                                 {ten, "  " + std::string(598, 'N') + "\r\nAFTER\r\n", "5", "10"}));
    cases->push_back(dos_case_of("invalid_template_empty_list", {ten, "", "10", "12"}));
    cases->push_back(
        dos_case_of("records_of_600_bytes", {long_records, "TEN\nELEVEN\n", "3", "10"}));

    dos_case shipped = dos_case_of("bundled_example", {example, example_list, "1", "3"});
    shipped.list_file = "conflist.txt";
    shipped.args[2] = shipped.list_file;
    cases->push_back(shipped);

    for (std::size_t count : {0u, 1u, 4u, 6u}) {
        dos_case c = dos_case_of("arguments_" + std::to_string(count), {ten, "A\r\n", "5", "12"});
        c.args.assign(count, dos_data_name);
        cases->push_back(c);
    }
    dos_case read_only = dos_case_of("list_read_only", {ten, "A\r\n", "5", "12"});
    read_only.list_read_only = true;
    read_only.shows = "Unable to open conflist";
    cases->push_back(read_only);
    // NUL reads as empty: DOS says each read of it filled the buffer.
    dos_case nul_list = dos_case_of("list_on_nul", {ten, "", "5", "12"});
    nul_list.list_file = "NUL"; // an empty file of that name for the native tool
    nul_list.args[2] = nul_list.list_file;
    cases->push_back(nul_list);
    // One file named twice is found by DOS's canonical names however it
    // is spelled; the native tool cannot follow DOS spellings, so the
    // last two rows hold VANTORIS.COM to an output of their own.
    dos_case twice = dos_case_of("repeated_same_path", {ten, "A\r\n", "5", "12"});
    twice.args[1] = twice.args[0];
    twice.shows = std::string("Repeated file ") + dos_data_name;
    cases->push_back(twice);
    dos_case spelled = dos_case_of("repeated_other_spelling", {ten, "A\r\n", "5", "12"});
    spelled.args[1] = ".\\CNAMES.@@@";
    spelled.dos_out = std::string(banner_line) + "\r\nRepeated file .\\CNAMES.@@@";
    cases->push_back(spelled);
    dos_case through = dos_case_of("repeated_through_a_folder", {ten, "A\r\n", "5", "12"});
    through.directory = "sub";
    through.args[2] = "sub\\..\\cnames.add";
    through.dos_out = std::string(banner_line) + "\r\nRepeated file sub\\..\\cnames.add";
    cases->push_back(through);
    dos_case directory = dos_case_of("directory_as_data_file", {ten, "A\r\n", "5", "12"});
    directory.directory = "confs";
    directory.args[0] = directory.directory;
    directory.shows = "Unable to open confs";
    cases->push_back(directory);

    cases->push_back(far_conf("last_conf_record_length_548", 548, 7837530));
    cases->push_back(far_conf("last_conf_ends_at_4_gib", 883, 4864062));
    // Not at the end of the file, DOSBox cannot reach 2 GiB and beyond:
    // its seek lands elsewhere, which the tool takes as a failed write.
    dos_case beyond =
        dos_case_of("seek_beyond_2_gib_fails_the_write", {ten, "FAR\r\n", "5", "3918766"});
    // Its number is not printed: the conf never stood.
    beyond.dos_out = std::string(banner_line) + "\r\nUnable to write cnames.@@@";
    cases->push_back(beyond);

    // DOS cuts a longer line to its 126-byte tail without a word: a full
    // tail is refused, unless CMDLINE holds this very line.
    const std::string padded = std::string(110, '0') + "12";
    dos_case cut = dos_case_of("full_tail_may_be_cut", {ten, "A\r\n", "5", padded});
    cut.dos_out = "VANTORIS cannot take a command line of over 126 characters";
    cut.long_line = true;
    cases->push_back(cut);
    dos_case whole = dos_case_of("whole_line_from_cmdline", {ten, "A\r\n", "5", padded});
    whole.before = "set CMDLINE=%PROGRAM%";
    for (const std::string &arg : whole.args)
        whole.before += " " + arg;
    whole.after = "set CMDLINE=";
    whole.long_line = true;
    cases->push_back(whole);

    // What the tool needs of DOS: version 3.30, and 64 KiB (loadfix
    // takes 590 of DOSBox's 632 KiB first, and says so).
    dos_case old_dos = dos_case_of("dos_before_3_30", {ten, "A\r\n", "5", "12"});
    old_dos.before = "ver set 3 20";
    old_dos.after = "ver set 5 0";
    old_dos.dos_out = "VANTORIS needs DOS 3.30 or later";
    old_dos.dosbox_only = true;
    cases->push_back(old_dos);
    dos_case small = dos_case_of("less_than_64_kib", {ten, "A\r\n", "5", "12"});
    small.run_by = "loadfix -590 ";
    small.dos_out = "590 kb allocated.\r\nVANTORIS needs 64 KiB of free memory590 kb freed.\r\n";
    small.dosbox_only = true;
    cases->push_back(small);
}

} // namespace

std::vector<dos_case> all_dos_cases(const conf_files &example, const bytes &example_list)
{
    std::vector<dos_case> all;
    add_table_rows(&all);
    add_whole_runs(&all, example, example_list);
    return all;
}

// C001, C002, ...: a case's folder, an 8.3 name.
std::string dos_folder_of(std::size_t index)
{
    std::string number = std::to_string(index + 1);
    return "C" + std::string(3 - number.size(), '0') + number;
}

void lay_out(const dos_case &c, const std::string &dir)
{
    fs::create_directories(dir);
    if ((c.missing & data_file_missing) == 0) {
        write_bytes(dir + "/" + dos_data_name, c.files.data);
        if (c.data_size > c.files.data.size())
            fs::resize_file(dir + "/" + dos_data_name, c.data_size);
    }
    if ((c.missing & ext_file_missing) == 0) {
        write_bytes(dir + "/" + dos_ext_name, c.files.ext);
        if (c.ext_size > c.files.ext.size())
            fs::resize_file(dir + "/" + dos_ext_name, c.ext_size);
    }
    if ((c.missing & list_missing) == 0)
        write_bytes(dir + "/" + c.list_file, c.list);
    if (!c.directory.empty())
        fs::create_directory(dir + "/" + c.directory);
}

namespace {

// text with %PROGRAM% made program.
std::string with_program(std::string text, const std::string &program)
{
    const std::string mark = "%PROGRAM%";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), program);
    return text;
}

} // namespace

bytes dos_case_lines(const dos_case &c, std::size_t index, const std::string &program)
{
    std::string line = c.run_by + program;
    for (const std::string &arg : c.args)
        line += " " + arg;
    line += c.to_device ? " > NUL" : " > OUT.TXT";
    return "cd \\" + dos_folder_of(index) + "\r\n" + with_program(c.before, program) + "\r\n" +
           line + "\r\n" + dos_status_lines + c.after + "\r\n";
}

const char dos_status_lines[] =
    "if errorlevel 1 md ERR1\r\nif errorlevel 2 md ERR2\r\nif errorlevel 3 md ERR3\r\n"
    "if errorlevel 4 md ERR4\r\n";

int dos_status(const std::string &dir)
{
    int status = 0;
    while (status < 4 && fs::exists(dir + "/ERR" + std::to_string(status + 1)))
        status++;
    return status;
}
