// VANTORIS.COM under DOSBox against the native tool. Every case has a
// folder of its own, laid out twice: the native tool runs in one copy,
// and VANTORIS.COM in the other, all cases in one DOSBox session. Both
// must leave the same files, byte for byte, print the same output (CR
// LF on DOS where the native tool prints LF) and end with the same exit
// status, which DOS gives a batch file as ERRORLEVEL.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/launch.hpp"
#include "support/process.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

const char data_name[] = "cnames.@@@"; // 8.3 names, as DOS needs them
const char ext_name[] = "cnames.add";
const char list_name[] = "conflist";

struct dos_case {
    std::string name;
    conf_files files;
    bytes list;
    std::vector<std::string> args;
    std::string list_file = list_name;
    unsigned missing = 0;        // the files not laid out: 1 data, 2 ext, 4 list
    std::uint64_t data_size = 0; // when larger, the data file grown to it (a sparse gap)
    std::uint64_t ext_size = 0;  // and the extension file
    bool list_read_only = false;
    std::string directory;  // a folder laid out beside the files, when named
    bytes dos_out;          // when set: what DOSBox alone gives, files left unchanged
    bool to_device = false; // output to NUL, a device: written as it comes, and not seen
    std::string shows;      // the end of the native output: the case tests what it is for
    std::string before;     // DOSBox commands run before the tool, and after it
    std::string after;
    std::string run_by; // a DOSBox command that runs the tool
};

std::ostream &operator<<(std::ostream &out, const dos_case &c)
{
    return out << c.name;
}

dos_case case_of(const std::string &name, const run_input &input)
{
    dos_case c;
    c.name = name;
    c.files = input.files;
    c.list = input.list;
    c.args = {data_name, ext_name, list_name, input.template_conf, input.start};
    return c;
}

// The records at the far end of the 32-bit positions. DOSBox seeks with
// a signed 32-bit position, so beyond 2 GiB it reaches only the end of
// the file: the data file is made to end where the far conf's record
// starts, and the extension file too, as DOS would fill a gap with
// gigabytes of zeros.
dos_case far_conf(const std::string &name, std::uint16_t record_length, std::int64_t conf)
{
    conf_files files{conf_data_image(record_length, 3), ext_image(2)};
    set_template_path(&files.data, 1, "C:\\CONFS\\1");
    dos_case c = case_of(name, {files, "EDGE OF THE RANGE\r\n", "1", std::to_string(conf)});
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
        cases->push_back(case_of(std::string("path_") + c.name, input_of(c)));
    for (const refusal_case &c : refusal_cases()) {
        dos_case d = case_of(std::string("refused_") + c.name, input_of(c));
        d.missing =
            (c.data_missing ? 1u : 0u) | (c.ext_missing ? 2u : 0u) | (c.list_missing ? 4u : 0u);
        cases->push_back(d);
    }
    for (const unmakeable_case &c : unmakeable_cases())
        cases->push_back(case_of(std::string("unmakeable_") + c.name, input_of(c)));
}

// The whole runs beyond the tables: the README's example, the list's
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

    cases->push_back(case_of("readme_example", {ten, "ALPHA\r\n\r\nBETA\r\n", "5", "12"}));
    // The files show that the run to a device made its confs.
    dos_case to_device = case_of("output_to_a_device", {ten, "ALPHA\r\n\r\nBETA\r\n", "5", "12"});
    to_device.to_device = true;
    cases->push_back(to_device);
    cases->push_back(case_of("empty_list", {ten, "", "5", "100"}));
    cases->push_back(case_of("ctrl_z_ends_the_list", {ten, "ONE\r\nTWO\x1aTHREE\r\n", "5", "6"}));
    cases->push_back(case_of("blank_lines_then_ctrl_z", {ten,
                                                         "\r\n \t\r\n\x1a"
                                                         "ALPHA\r\n",
                                                         "5", "100"}));
    cases->push_back(case_of("template_overwritten", {ten, "ONE\nTWO\nTHREE\n", "5", "4"}));
    cases->push_back(case_of("names_split_and_cut_after_60", {named, names, "5", "20"}));
    cases->push_back(case_of("list_of_880_bytes", {ten, long_list(), "5", "10"}));
    cases->push_back(case_of("line_of_600_bytes",
                             {ten, "  " + std::string(598, 'N') + "\r\nAFTER\r\n", "5", "10"}));
    cases->push_back(case_of("invalid_template_empty_list", {ten, "", "10", "12"}));
    cases->push_back(case_of("records_of_600_bytes", {long_records, "TEN\nELEVEN\n", "3", "10"}));

    dos_case shipped = case_of("bundled_example", {example, example_list, "1", "3"});
    shipped.list_file = "conflist.txt";
    shipped.args[2] = shipped.list_file;
    cases->push_back(shipped);

    for (std::size_t count : {0u, 1u, 4u, 6u}) {
        dos_case c = case_of("arguments_" + std::to_string(count), {ten, "A\r\n", "5", "12"});
        c.args.assign(count, data_name);
        cases->push_back(c);
    }
    dos_case read_only = case_of("list_read_only", {ten, "A\r\n", "5", "12"});
    read_only.list_read_only = true;
    read_only.shows = "Unable to open conflist";
    cases->push_back(read_only);
    // NUL reads as empty: DOS says each read of it filled the buffer.
    dos_case nul_list = case_of("list_on_nul", {ten, "", "5", "12"});
    nul_list.list_file = "NUL"; // an empty file of that name for the native tool
    nul_list.args[2] = nul_list.list_file;
    cases->push_back(nul_list);
    dos_case directory = case_of("directory_as_data_file", {ten, "A\r\n", "5", "12"});
    directory.directory = "confs";
    directory.args[0] = directory.directory;
    directory.shows = "Unable to open confs";
    cases->push_back(directory);

    cases->push_back(far_conf("last_conf_record_length_548", 548, 7837530));
    cases->push_back(far_conf("last_conf_ends_at_4_gib", 883, 4864062));
    // Not at the end of the file, DOSBox cannot reach 2 GiB and beyond:
    // its seek lands elsewhere, which the tool takes as a failed write.
    dos_case beyond =
        case_of("seek_beyond_2_gib_fails_the_write", {ten, "FAR\r\n", "5", "3918766"});
    beyond.dos_out = "VANTORIS 1.01\r\n3918766 Unable to write cnames.@@@";
    cases->push_back(beyond);

    // DOS cuts a longer line to its 126-byte tail without a word: a full
    // tail is refused, unless CMDLINE holds this very line.
    const std::string padded = std::string(110, '0') + "12";
    dos_case cut = case_of("full_tail_may_be_cut", {ten, "A\r\n", "5", padded});
    cut.dos_out = "VANTORIS cannot take a command line of over 126 characters";
    cases->push_back(cut);
    dos_case whole = case_of("whole_line_from_cmdline", {ten, "A\r\n", "5", padded});
    whole.before = "set CMDLINE=\\VANTORIS.COM";
    for (const std::string &arg : whole.args)
        whole.before += " " + arg;
    whole.after = "set CMDLINE=";
    cases->push_back(whole);

    // What the tool needs of DOS: version 3.30, and 64 KiB (loadfix
    // takes 590 of DOSBox's 632 KiB first, and says so).
    dos_case old_dos = case_of("dos_before_3_30", {ten, "A\r\n", "5", "12"});
    old_dos.before = "ver set 3 20";
    old_dos.after = "ver set 5 0";
    old_dos.dos_out = "VANTORIS needs DOS 3.30 or later";
    cases->push_back(old_dos);
    dos_case small = case_of("less_than_64_kib", {ten, "A\r\n", "5", "12"});
    small.run_by = "loadfix -590 ";
    small.dos_out = "590 kb allocated.\r\nVANTORIS needs 64 KiB of free memory590 kb freed.\r\n";
    cases->push_back(small);
}

struct session_paths {
    std::string native_tool;
    std::string example_tool;
    std::string com;
    std::string work; // native/ and dos/, a folder per case in each
};

session_paths paths;

// Runs a program to its end, both outputs to files in dir; its exit status.
int run_in(const std::string &program, const std::vector<std::string> &args, const std::string &dir)
{
    launch_options options;
    options.tool = program;
    options.args = args;
    options.out_path = dir + "/program.out";
    options.err_path = dir + "/program.err";
    return exit_status_of(launch_and_wait(options));
}

// The example files that vantoris_example makes, read back.
conf_files example_files(bytes *list)
{
    std::string dir = make_scratch_dir();
    conf_files files;
    if (run_in(paths.example_tool, {dir}, dir) == 0) {
        files = {read_bytes(dir + "/cnames.@@@"), read_bytes(dir + "/cnames.add")};
        *list = read_bytes(dir + "/conflist.txt");
    }
    remove_tree(dir);
    return files;
}

const std::vector<dos_case> &dos_cases()
{
    static const std::vector<dos_case> cases = [] {
        std::vector<dos_case> all;
        bytes example_list;
        conf_files example = example_files(&example_list);
        add_table_rows(&all);
        add_whole_runs(&all, example, example_list);
        return all;
    }();
    return cases;
}

// C001, C002, ...: a case's folder, an 8.3 name.
std::string folder_of(std::size_t index)
{
    std::string number = std::to_string(index + 1);
    return "C" + std::string(3 - number.size(), '0') + number;
}

void lay_out(const dos_case &c, const std::string &dir)
{
    fs::create_directories(dir);
    if ((c.missing & 1) == 0) {
        write_bytes(dir + "/" + data_name, c.files.data);
        if (c.data_size > c.files.data.size())
            fs::resize_file(dir + "/" + data_name, c.data_size);
    }
    if ((c.missing & 2) == 0) {
        write_bytes(dir + "/" + ext_name, c.files.ext);
        if (c.ext_size > c.files.ext.size())
            fs::resize_file(dir + "/" + ext_name, c.ext_size);
    }
    if ((c.missing & 4) == 0)
        write_bytes(dir + "/" + c.list_file, c.list);
    if (!c.directory.empty())
        fs::create_directory(dir + "/" + c.directory);
}

// Run as root, both tools run as an ordinary user, for whom a read-only
// list is read-only: every folder and file is opened up to that user.
void open_up(const std::string &root)
{
    const fs::perms all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    const fs::perms read_write = fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write;
    fs::permissions(root, all);
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? all : read_write);
}

struct native_result {
    int status;
    bytes out;
};

std::vector<native_result> native_results;
std::string session_failure; // why DOSBox gave no results, when it did not

native_result run_native(const dos_case &c, const std::string &dir)
{
    fs::path here = fs::current_path();
    fs::current_path(dir);
    process_result result = run_tool(c.args);
    fs::current_path(here);
    return {result.exit_status, result.out};
}

// The batch file: each case in its folder, output to OUT.TXT, and the
// exit status as folders, since DOSBox's shell sets up a line's
// redirection even when its "if" is false.
bytes batch_file()
{
    bytes batch = "@echo off\r\n";
    for (std::size_t i = 0; i < dos_cases().size(); i++) {
        const dos_case &c = dos_cases()[i];
        std::string line = c.run_by + "\\VANTORIS.COM";
        for (const std::string &arg : c.args)
            line += " " + arg;
        line += c.to_device ? " > NUL" : " > OUT.TXT";
        batch += "cd \\" + folder_of(i) + "\r\n" + c.before + "\r\n" + line;
        batch += "\r\nif errorlevel 1 md ERR1\r\nif errorlevel 2 md ERR2\r\n" + c.after + "\r\n";
    }
    return batch + "exit\r\n";
}

// DOSBox's processor is a 386, whose instruction set is the least the
// tool needs: an instruction of a later processor hangs DOSBox, which
// is stopped after 120 seconds (status 124); a whole session takes one
// or two.
bool run_dosbox(const std::string &dos_dir)
{
    write_bytes(paths.work + "/dosbox.conf",
                "[cpu]\ncore=normal\ncputype=386\ncycles=max\n[mixer]\nnosound=true\n"
                "[autoexec]\nmount c \"" +
                    dos_dir + "\"\nc:\nRUNS.BAT\n");
    int status =
        run_in("timeout", {"120", "dosbox", "-conf", paths.work + "/dosbox.conf", "-noconsole"},
               paths.work);
    if (status != 0)
        session_failure = "dosbox ended with status " + std::to_string(status) + ": " +
                          read_bytes(paths.work + "/program.err");
    return session_failure.empty();
}

class dosbox_session : public testing::Environment {
public:
    void SetUp() override
    {
        const std::vector<dos_case> &cases = dos_cases();
        for (std::size_t i = 0; i < cases.size(); i++) {
            lay_out(cases[i], paths.work + "/native/" + folder_of(i));
            lay_out(cases[i], paths.work + "/dos/" + folder_of(i));
        }
        fs::copy_file(paths.native_tool, paths.work + "/vantoris");
        fs::copy_file(paths.com, paths.work + "/dos/VANTORIS.COM");
        write_bytes(paths.work + "/dos/RUNS.BAT", batch_file());
        open_up(paths.work);
        for (std::size_t i = 0; i < cases.size(); i++)
            if (cases[i].list_read_only)
                for (const char *side : {"/native/", "/dos/"})
                    fs::permissions(paths.work + side + folder_of(i) + "/" + list_name,
                                    fs::perms::owner_read | fs::perms::group_read |
                                        fs::perms::others_read);
        tool_path = paths.work + "/vantoris";
        fs::permissions(tool_path,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
        for (std::size_t i = 0; i < cases.size(); i++)
            native_results.push_back(run_native(cases[i], paths.work + "/native/" + folder_of(i)));
        run_dosbox(paths.work + "/dos");
    }
};

// Equal sizes and bytes, reading only where either file holds data: the
// far cases' files are 4 GiB, almost all of it a gap that both read as
// zeros.
testing::AssertionResult same_file(const std::string &a, const std::string &b)
{
    bool has_a = file_exists(a);
    if (has_a != file_exists(b))
        return testing::AssertionFailure() << (has_a ? b : a) << " is missing";
    if (!has_a)
        return testing::AssertionSuccess();
    std::uintmax_t size = fs::file_size(a);
    if (fs::file_size(b) != size)
        return testing::AssertionFailure() << a << " and " << b << " differ in size";
    int fa = open(a.c_str(), O_RDONLY);
    int fb = open(b.c_str(), O_RDONLY);
    std::string where;
    for (int scanned : {fa, fb}) {
        for (off_t at = 0; where.empty() && at < static_cast<off_t>(size);) {
            off_t data = lseek(scanned, at, SEEK_DATA);
            if (data < 0)
                break;
            off_t hole = lseek(scanned, data, SEEK_HOLE);
            for (at = data; where.empty() && at < hole;) {
                char in_a[65536];
                char in_b[65536];
                auto want = static_cast<std::size_t>(std::min<off_t>(hole - at, sizeof in_a));
                if (pread(fa, in_a, want, at) != static_cast<ssize_t>(want) ||
                    pread(fb, in_b, want, at) != static_cast<ssize_t>(want) ||
                    std::memcmp(in_a, in_b, want) != 0)
                    where = "bytes " + std::to_string(at) + " to " +
                            std::to_string(at + static_cast<off_t>(want));
                at += static_cast<off_t>(want);
            }
        }
    }
    close(fa);
    close(fb);
    if (!where.empty())
        return testing::AssertionFailure() << a << " and " << b << " differ in " << where;
    return testing::AssertionSuccess();
}

// A file that may have grown far is checked by its size first.
testing::AssertionResult holds(const std::string &path, const bytes &image)
{
    if (fs::file_size(path) != image.size())
        return testing::AssertionFailure()
               << path << " is " << fs::file_size(path) << " bytes, not " << image.size();
    if (read_bytes(path) != image)
        return testing::AssertionFailure() << path << " has changed";
    return testing::AssertionSuccess();
}

bytes with_crlf(const bytes &text)
{
    bytes out;
    for (char c : text)
        out += c == '\n' ? bytes("\r\n") : bytes(1, c);
    return out;
}

int dos_status(const std::string &dir)
{
    return fs::exists(dir + "/ERR2") ? 2 : fs::exists(dir + "/ERR1") ? 1 : 0;
}

class dosbox_run : public testing::TestWithParam<dos_case> {};

TEST_P(dosbox_run, leaves_what_the_native_tool_leaves)
{
    ASSERT_EQ(session_failure, "");
    const dos_case &c = GetParam();
    std::size_t index = 0;
    while (dos_cases()[index].name != c.name)
        index++;
    const std::string native = paths.work + "/native/" + folder_of(index);
    const std::string dos = paths.work + "/dos/" + folder_of(index);
    ASSERT_NE(file_exists(dos + "/OUT.TXT"), c.to_device) << "VANTORIS.COM did not run";
    const bytes printed = c.to_device ? bytes() : read_bytes(dos + "/OUT.TXT");

    if (!c.dos_out.empty()) {
        EXPECT_EQ(printed, c.dos_out);
        if (c.run_by.empty()) { // loadfix ends with its own status, not the tool's
            EXPECT_EQ(dos_status(dos), 1);
        }
        EXPECT_TRUE(holds(dos + "/" + data_name, c.files.data));
        EXPECT_TRUE(holds(dos + "/" + ext_name, c.files.ext));
        return;
    }
    const native_result &expected = native_results[index];
    EXPECT_TRUE(
        expected.out.size() >= c.shows.size() &&
        expected.out.compare(expected.out.size() - c.shows.size(), c.shows.size(), c.shows) == 0)
        << "the native tool printed " << expected.out << ", not " << c.shows;
    if (!c.to_device) {
        EXPECT_EQ(printed, with_crlf(expected.out));
    }
    EXPECT_EQ(dos_status(dos), expected.status);
    for (const std::string &file : {std::string(data_name), std::string(ext_name), c.list_file})
        EXPECT_TRUE(same_file((fs::path(native) / file).string(), (fs::path(dos) / file).string()));
}

INSTANTIATE_TEST_SUITE_P(dos, dosbox_run, testing::ValuesIn(dos_cases()),
                         [](const testing::TestParamInfo<dos_case> &row) {
                             return row.param.name;
                         });

} // namespace

// --native=, --example= and --com= name the native tool, the example's
// generator and VANTORIS.COM; the work folder is made afresh and removed.
int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        for (auto [flag, value] : {std::pair{"--native=", &paths.native_tool},
                                   {"--example=", &paths.example_tool},
                                   {"--com=", &paths.com}})
            if (arg.rfind(flag, 0) == 0)
                *value = arg.substr(std::strlen(flag));
    }
    testing::InitGoogleTest(&argc, argv);
    paths.work = make_scratch_dir();
    // DOSBox keeps its settings under HOME, and draws and sounds nothing.
    setenv("HOME", paths.work.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (geteuid() == 0)
        setenv("VANTORIS_TEST_LAUNCHER", "setpriv --reuid=65534 --regid=65534 --clear-groups", 1);
    testing::AddGlobalTestEnvironment(new dosbox_session);
    int status = RUN_ALL_TESTS();
    remove_tree(paths.work);
    return status;
}
