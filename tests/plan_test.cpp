// The dry run in-process on real files: its exact listing, summary,
// warnings and status for each kind of run, the same conf numbers as
// the tool then prints on every case of the whole-run tables, and not a
// byte of either file changed.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.hpp"
#include "host/file_calls.hpp"
#include "plan/list_bytes.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/in_process.hpp"
#include "support/plan_cases.hpp"
#include "support/progress.hpp"
#include "support/run_cases.hpp"

namespace {

std::string with_paths(std::string text, const std::string &data, const std::string &ext)
{
    const std::pair<std::string, std::string> marks[] = {{"{data}", data}, {"{ext}", ext}};
    for (const auto &[mark, path] : marks)
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), path);
    return text;
}

// Every line within 79 columns and ending in no space, the paths given
// standing as {data}, {ext} and {list}, the length of DOS's names.
void expect_screen_lines(std::string out, const std::vector<std::string> &paths)
{
    for (std::size_t i = 0; i < paths.size() && i < 3; i++)
        for (std::size_t at; !paths[i].empty() && (at = out.find(paths[i])) != std::string::npos;)
            out.replace(at, paths[i].size(), "CNAMES.@@@");
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        EXPECT_LE(end - at, 79u) << out.substr(at, end - at);
        EXPECT_TRUE(end == at || out[end - 1] != ' ')
            << "ends in a space: " << out.substr(at, end - at);
    }
}

class dry_run : public conf_fixture {
protected:
    plan_result plan(const std::string &template_conf, const std::string &start)
    {
        return plan_in_process({data_path, ext_path, list_path, template_conf, start}, dir);
    }

    std::string paths(const std::string &text) { return with_paths(text, data_path, ext_path); }
};

class plan_table : public dry_run, public testing::WithParamInterface<plan_case> {};

TEST_P(plan_table, lists_what_the_tool_would_do_and_changes_nothing)
{
    const plan_case &c = GetParam();
    lay_out(c.files, c.list);

    plan_result result = plan(c.template_conf, c.start);
    EXPECT_EQ(result.out, paths(c.out));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, c.status);
    expect_screen_lines(result.out, {data_path, ext_path, list_path});
    expect_files(c.files);
    EXPECT_EQ(read_bytes(list_path), c.list);
}

INSTANTIATE_TEST_SUITE_P(plan, plan_table, testing::ValuesIn(plan_cases()), case_name());

class plan_list : public dry_run, public testing::WithParamInterface<plan_list_case> {};

TEST_P(plan_list, warns_of_a_list_probably_not_meant)
{
    const plan_list_case &c = GetParam();
    lay_out(plan_three_confs(), c.list);

    plan_result result = plan("1", "3");
    int names = 0;
    for (std::size_t at = 0; at < c.rows.size(); at = c.rows.find('\n', at) + 1)
        names += c.rows.compare(at, 9, "         ") != 0 ? 1 : 0; // not a line under a row
    EXPECT_EQ(result.out, paths(plan_header + c.rows + plan_made(names) + c.findings));
    EXPECT_EQ(result.status, c.status);
    expect_screen_lines(result.out, {});
    expect_files(plan_three_confs());
}

INSTANTIATE_TEST_SUITE_P(plan, plan_list, testing::ValuesIn(plan_list_cases()), case_name());

// Confs 0 to 20 with every odd one a gap conf: ten runs of one
// overwritten conf each, of which the summary names eight.
TEST_F(dry_run, names_eight_runs_of_overwritten_confs_then_more)
{
    conf_files base = plan_three_confs();
    conf_files files = {base.data.substr(0, 2), ""};
    bytes list;
    for (int conf = 0; conf <= 20; conf++) {
        expect_conf(&files, base, 0, conf, conf % 2 == 0 ? "OLD" : "", "");
        list += "NEW\n";
    }
    for (int conf = 1; conf <= 20; conf += 2) {
        files.data.replace(2 + static_cast<std::size_t>(conf) * 548, 548, bytes(548, '\0'));
        files.ext.replace(static_cast<std::size_t>(conf) * 256, 256, bytes(256, '\0'));
    }
    lay_out(files, list);

    plan_result result = plan("0", "0");
    EXPECT_NE(result.out.find("\noverwritten: 11 (0, 2, 4, 6, 8, 10, 12, 14, and more)\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nverdict: overwrites confs 0, 2, 4, 6, 8, 10, 12, 14, and more\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.status, plan_status::overwrites_or_warnings);
    expect_files(files);
}

// The last conf the data file holds, then one beyond its positions: the
// summary tells of the 4 GiB of gap confs the run would make first.
TEST_F(dry_run, stops_after_4_gib_of_gap_confs)
{
    lay_out(plan_three_confs(), "A\nB\n");
    plan_result result = plan("1", "7837530");
    EXPECT_EQ(result.status, plan_status::stopped);
    for (const char *line :
         {"\nUnable to make conf 7837531\n", "\ngap confs left: 7837527 (3 to 7837529)\n",
          "\nconf data file grows from 1646 to 4294966990 bytes\n",
          "\nverdict: stops at conf 7837531 after making 1 conf: the files change\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    expect_files(plan_three_confs());
}

TEST_F(dry_run, wrong_argument_count_is_a_usage_error)
{
    lay_out(plan_three_confs(), "A\n");
    for (std::size_t count : {0u, 4u, 6u}) {
        std::vector<std::string> args = {data_path, ext_path, list_path, "1", "3", "4"};
        args.resize(count);
        plan_result result = plan_in_process(args, dir);
        EXPECT_EQ(result.status, plan_status::trouble) << count << " arguments";
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "usage: vantoris-plan cnames.@@@ cnames.add conflist templateconf startconf\n");
    }
}

TEST_F(dry_run, answers_help_and_version_on_standard_output)
{
    for (const char *ask : {"--help", "/?"}) {
        plan_result result = plan_in_process({ask}, dir);
        EXPECT_EQ(result.status, plan_status::help_or_version);
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
                  "usage: vantoris-plan cnames.@@@ cnames.add conflist templateconf startconf");
        EXPECT_NE(result.out.find("4 would stop part way"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
        expect_screen_lines(result.out, {});
    }
    plan_result result = plan_in_process({"--version"}, dir);
    EXPECT_EQ(result.out, std::string("vantoris-plan (") + banner_line + ")\n");
    EXPECT_EQ(plan_exit_status(result.status), 0);
}

// The form for scripts: the conf lines alone on standard output, a tab
// between their fields, and what a person reads on standard error with
// the same status. A name that wraps on the screen and a path with a
// space stay whole in their fields.
TEST_F(dry_run, script_form_puts_a_line_per_conf_on_standard_output)
{
    lay_out(plan_three_confs(), "ALPHA\r\nBETA\r\nGAMMA\r\n");
    plan_result result =
        plan_in_process({"--script", data_path, ext_path, list_path, "1", "1"}, dir);
    EXPECT_EQ(result.out, "1\toverwrites\tALPHA\tC:\\CONFS\\1\n"
                          "2\toverwrites\tBETA\tC:\\CONFS\\2\n"
                          "3\tnew\tGAMMA\tC:\\CONFS\\3\n");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "confs made: 3 (1 to 3)");
    EXPECT_NE(result.err.find("\nverdict: overwrites confs 1 to 2\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.status, plan_status::overwrites_or_warnings);

    conf_files files = plan_three_confs();
    set_template_path(&files.data, 1, "C:\\MY CONFS\\1");
    const std::string name = std::string(45, 'X') + " 1998 1999 2000";
    lay_out(files, name + "\n");
    result = plan_in_process({"/S", data_path, ext_path, list_path, "1", "3"}, dir);
    EXPECT_EQ(result.out, "3\tnew\t" + name + "\tC:\\MY CONFS\\3\n");
    EXPECT_EQ(result.err.substr(result.err.rfind("verdict")), plan_clean_verdict);
    EXPECT_EQ(result.status, plan_status::clean);

    result = plan_in_process({"--script", data_path, ext_path, list_path, "3", "3"}, dir);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              paths("Unable to read {data}\nverdict: refused: the run would write nothing\n"));
    EXPECT_EQ(result.status, plan_status::refused);
    expect_files(files);
}

// A folder where a file should be: every host tells it, whether its
// open of a folder fails (Windows, DOS) or succeeds (POSIX).
TEST_F(dry_run, names_a_folder_as_the_reason)
{
    lay_out(plan_three_confs(), "A\n");
    const std::string folder = dir + "/folder";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    for (std::size_t named : {0u, 2u}) {
        std::vector<std::string> args = {data_path, ext_path, list_path, "1", "3"};
        args[named] = folder;
        plan_result result = plan_in_process(args, dir);
        EXPECT_EQ(result.out, "Unable to open " + folder +
                                  "\nreason: a folder, not a file\n"
                                  "verdict: refused: the run would write nothing\n");
        EXPECT_EQ(result.status, plan_status::refused);
    }
    expect_files(plan_three_confs());
}

TEST(plan_status, each_has_its_own_exit_status)
{
    EXPECT_EQ(plan_exit_status(plan_status::clean), 0);
    EXPECT_EQ(plan_exit_status(plan_status::help_or_version), 0);
    EXPECT_EQ(plan_exit_status(plan_status::refused), 1);
    EXPECT_EQ(plan_exit_status(plan_status::trouble), 2);
    EXPECT_EQ(plan_exit_status(plan_status::overwrites_or_warnings), 3);
    EXPECT_EQ(plan_exit_status(plan_status::stopped), 4);
}

// The host's calls, watched: which handles came from a read-only open,
// which reads and seeks went through any other, and every write.
std::set<int> read_only_handles;
int other_reads = 0;
int writes = 0;

bool watched_open_read_only(const char *path, int *handle)
{
    bool opened = host_file_calls.open_read_only(path, handle);
    if (opened)
        read_only_handles.insert(*handle);
    return opened;
}

bool watched_seek(int handle, std::uint64_t position)
{
    other_reads += read_only_handles.count(handle) == 0 ? 1 : 0;
    return host_file_calls.seek(handle, position);
}

long long watched_read(int handle, void *buffer, std::size_t size)
{
    other_reads += read_only_handles.count(handle) == 0 ? 1 : 0;
    return host_file_calls.read(handle, buffer, size);
}

bool watched_write_at(int handle, std::uint64_t position, const void *data, std::size_t size)
{
    writes++;
    return host_file_calls.write_at(handle, position, data, size);
}

bool watched_close(int handle)
{
    read_only_handles.erase(handle);
    return host_file_calls.close(handle);
}

TEST_F(dry_run, reads_through_read_only_handles_and_writes_nothing)
{
    file_calls watched = host_file_calls;
    watched.open_read_only = watched_open_read_only;
    watched.seek = watched_seek;
    watched.read = watched_read;
    watched.write_at = watched_write_at;
    watched.close = watched_close;
    lay_out(plan_three_confs(), "ALPHA\nBETA\nGAMMA\n");
    other_reads = writes = 0;

    file_calls_in_use = &watched;
    plan_result result = plan("1", "1"); // reads confs 1 and 2 to name them
    file_calls_in_use = &host_file_calls;
    EXPECT_EQ(result.status, plan_status::overwrites_or_warnings);
    EXPECT_NE(result.out.find("C:\\CONFS\\2\n         today:     Amiga\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(other_reads, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(read_only_handles.empty()) << "a read-only handle left open";
}

// The host's figures of how far each file may grow, handed out in the
// order the dry run asks: the conf data file's, then the extension
// file's.
file_room rooms[2];
int rooms_asked = 0;

void table_room(int, file_room *room)
{
    *room = rooms[rooms_asked++ % 2];
}

struct room_case {
    const char *name;
    file_room data;
    file_room ext;
    std::string start;
    std::string list;
    std::string lines; // what the output holds, lines together
    plan_status status;
    bool writes_held; // as on DOS: a number is printed once its records are committed
};

std::ostream &operator<<(std::ostream &out, const room_case &c)
{
    return out << c.name;
}

constexpr room_figure unknown = {false, 0};
constexpr file_room nothing_known = {unknown, unknown, unknown, nullptr, 0, unknown, false};
constexpr std::uint64_t fat16_max = 2147483647;

// Free space on a volume the host does not identify: two files showing
// the same figure are taken to share it.
constexpr file_room free_space(std::uint64_t bytes)
{
    return {{true, bytes}, unknown, unknown, nullptr, 0, unknown, false};
}

// Free space on the volume the host calls id, handed out in units.
constexpr file_room on_volume(std::uint64_t id, std::uint64_t bytes, std::uint64_t unit)
{
    return {{true, bytes}, unknown, unknown, nullptr, unit, {true, id}, false};
}

constexpr file_room size_limit(std::uint64_t bytes)
{
    return {unknown, {true, bytes}, unknown, nullptr, 0, unknown, false};
}

const char two_names[] = "ALPHA\nBETA\n";
const char beta_row[] =
    "      4  new        BETA                                      C:\\CONFS\\4\n";
const char ext_cut[] = "         cut:       its record in the extension file may be left cut\n";
const char data_cut[] = "         cut:       its record in the conf data file may be left cut\n";
const char space_may_change[] =
    "  free space may change before the run: make room, or look again then\n";

// The summary of ALPHA made as conf 3 and BETA's records at 4 cut where
// the run stops, the extension file grown to ext_end.
std::string one_made_then(const std::string &data_end, const std::string &ext_end)
{
    return "confs made: 1 (3)\n"
           "new confs: 1 (3)\n"
           "gap confs filled: none\n"
           "overwritten: none\n"
           "held in part: none\n"
           "gap confs left: none\n"
           "conf data file grows from 1646 to " +
           data_end + " bytes\nextension file grows from 768 to " + ext_end + " bytes\n";
}

// ALPHA and BETA as confs 3 and 4 of plan_three_confs grow the conf
// data file from 1646 bytes by 548 a conf and the extension file from
// 768 by 256, the conf record first: 1608 bytes in all. Conf 3's data
// record ends at byte 2194, conf 4's at 2742.
const room_case room_cases[] = {
    {"nothing_known_is_clean", nothing_known, nothing_known, "3", two_names, plan_clean_verdict,
     plan_status::clean, false},
    // Equal figures: one volume, whose space both files share. Where the
    // records fit, not a word of room.
    {"one_volume_just_large_enough", free_space(1608), free_space(1608), "3", two_names,
     "      3  new        ALPHA                                     C:\\CONFS\\3\n" +
         std::string(beta_row) +
         "confs made: 2 (3 to 4)\n"
         "new confs: 2 (3 to 4)\n"
         "gap confs filled: none\n"
         "overwritten: none\n"
         "held in part: none\n"
         "gap confs left: none\n"
         "conf data file grows from 1646 to 2742 bytes\n"
         "extension file grows from 768 to 1280 bytes\n" +
         plan_clean_verdict,
     plan_status::clean, false},
    {"one_volume_a_byte_short", free_space(1607), free_space(1607), "3", two_names,
     std::string(beta_row) + ext_cut +
         "Unable to write {ext}\n"
         "reason: the files' volume has 1607 bytes free\n" +
         space_may_change + one_made_then("2742", "1279") +
         "verdict: stops at conf 4 after making 1 conf: the files change\n",
     plan_status::stopped, false},
    // 803 bytes: conf 3's data record fits, its extension record not.
    {"one_conf_803_bytes_free", free_space(803), free_space(803), "3", "ALPHA\n",
     "         cut:       its record in the extension file may be left cut\n"
     "Unable to write {ext}\n"
     "reason: the files' volume has 803 bytes free\n",
     plan_status::stopped, false},
    {"one_conf_804_bytes_free", free_space(804), free_space(804), "3", "ALPHA\n",
     plan_clean_verdict, plan_status::clean, false},
    // Each file on a volume of its own: the one that runs out names its
    // file, once.
    {"own_volumes_the_data_one_short", on_volume(1, 1095, 0), on_volume(2, 5000, 0), "3", two_names,
     std::string(beta_row) + data_cut +
         "Unable to write {data}\n"
         "reason: its volume has 1095 bytes free\n" +
         space_may_change + one_made_then("2741", "1024") +
         "verdict: stops at conf 4 after making 1 conf: the files change\n",
     plan_status::stopped, false},
    {"own_volumes_the_extension_one_short", on_volume(1, 5000, 0), on_volume(2, 511, 0), "3",
     two_names,
     std::string(beta_row) + ext_cut +
         "Unable to write {ext}\nreason: its volume has 511 bytes free\n",
     plan_status::stopped, false},
    // The host tells two volumes: the same free figure is no shared pool.
    {"same_free_space_on_two_volumes", on_volume(1, 1100, 0), on_volume(2, 1100, 0), "3", two_names,
     plan_clean_verdict, plan_status::clean, false},
    // In 512-byte units: the conf data file holds 4 (2048 bytes) and the
    // extension file 2; conf 3 takes one more unit, conf 4 two. Counted
    // in bytes, 1536 would not be enough and 1024 would stop at conf 4's
    // data record.
    {"units_of_512_fit_where_bytes_would_not", on_volume(7, 1536, 512), on_volume(7, 1536, 512),
     "3", two_names, plan_clean_verdict, plan_status::clean, false},
    {"units_of_512_one_short", on_volume(7, 1024, 512), on_volume(7, 1024, 512), "3", two_names,
     std::string(beta_row) + ext_cut +
         "Unable to write {ext}\n"
         "reason: the files' volume has 1024 bytes free, in units of 512 bytes\n" +
         space_may_change + one_made_then("2742", "1024"),
     plan_status::stopped, false},
    // 4096-byte units: both files' last units have room for both confs.
    {"units_already_held_take_no_free_space", on_volume(7, 0, 4096), on_volume(7, 0, 4096), "3",
     two_names, plan_clean_verdict, plan_status::clean, false},
    // Nothing to grow, nothing free: no stop and no warning.
    {"only_overwrites_with_nothing_free", free_space(0), free_space(0), "0", "A\nB\n",
     "verdict: overwrites confs 0 to 1\n", plan_status::overwrites_or_warnings, false},
    {"empty_list_with_nothing_free", free_space(0), free_space(0), "3", "",
     "verdict: look first: nothing overwritten, but 1 warning\n",
     plan_status::overwrites_or_warnings, false},
    // Where a number waits for its batch's commit, the stop's conf is
    // never printed: no row, its number on the line of the cut record.
    {"writes_held_stop_conf_unprinted", free_space(1607), free_space(1607), "3", two_names,
     "      3  new        ALPHA                                     C:\\CONFS\\3\n"
     "         cut:       conf 4: its record in the extension file may be left cut\n"
     "Unable to write {ext}\n",
     plan_status::stopped, true},
    {"size_limit_stops_the_second_conf", size_limit(2194), nothing_known, "3", two_names,
     std::string(beta_row) + data_cut +
         "Unable to write {data}\n"
         "reason: this process may make no file over 2194 bytes (ulimit -f)\n" +
         one_made_then("2194", "1024"),
     plan_status::stopped, false},
    {"size_limit_of_the_extension_file", nothing_known, size_limit(1023), "3", two_names,
     "   conf  today      name                                      path\n"
     "      3  new        ALPHA                                     C:\\CONFS\\3\n" +
         std::string(ext_cut) +
         "Unable to write {ext}\n"
         "reason: this process may make no file over 1023 bytes (ulimit -f)\n"
         "confs made: none\n",
     plan_status::stopped, false},
    // A file already longer than the limit: conf 1's record, at 550 to
    // 1098, passes 1000 bytes inside it, and Linux refuses that write.
    {"size_limit_inside_a_longer_file", size_limit(1000), nothing_known, "1", two_names,
     "      1  overwrites ALPHA                                     C:\\CONFS\\1\n"
     "         today:     Support\n" +
         std::string(data_cut) +
         "Unable to write {data}\n"
         "reason: this process may make no file over 1000 bytes (ulimit -f)\n"
         "confs made: none\n",
     plan_status::stopped, false},
    // Conf 3,918,764's record ends at byte 2,147,483,222, the next one's
    // past 2 GiB less one byte.
    {"fat16_stops_past_2_gib",
     {unknown, unknown, {true, fat16_max}, "FAT16", 0, unknown, false},
     nothing_known,
     "3918764",
     two_names,
     "         cut:       its record in the conf data file may be left cut\n"
     "Unable to write {data}\n"
     "reason: FAT16 holds no file over 2147483647 bytes\n"
     "  FAT16 and DOSBox refuse a file past 2 GiB; FAT32 takes 4 GiB less 1 byte\n"
     "confs made: 1 (3918764)\n",
     plan_status::stopped,
     false},
    {"volume_of_unknown_kind",
     {unknown, unknown, {true, fat16_max}, nullptr, 0, unknown, false},
     nothing_known,
     "3918764",
     two_names,
     "verdict: stops at conf 3918765 after making 1 conf: the files change\n",
     plan_status::stopped,
     false},
    {"fat32_takes_4_gib_less_one_byte",
     {unknown, unknown, {true, 4294967295}, "FAT32", 0, unknown, false},
     nothing_known,
     "3918764",
     two_names,
     "confs made: 2 (3918764 to 3918765)\n",
     plan_status::overwrites_or_warnings,
     false},
    // Out of space on FAT32: the space's reason, and no word of FAT16.
    {"fat32_out_of_space",
     {{true, 100}, unknown, {true, 4294967295}, "FAT32", 0, {true, 3}, false},
     nothing_known,
     "3",
     two_names,
     "Unable to write {data}\n"
     "reason: its volume has 100 bytes free\n" +
         std::string(space_may_change) + "confs made: none\n",
     plan_status::stopped,
     false},
};

class plan_room : public dry_run, public testing::WithParamInterface<room_case> {};

TEST_P(plan_room, stops_where_the_hosts_limits_stop_the_run)
{
    const room_case &c = GetParam();
    lay_out(plan_three_confs(), c.list);
    file_calls watched = host_file_calls;
    watched.room = table_room;
    rooms[0] = c.data;
    rooms[1] = c.ext;
    rooms[0].writes_held = rooms[1].writes_held = c.writes_held;
    rooms_asked = 0;

    file_calls_in_use = &watched;
    plan_result result = plan("1", c.start);
    file_calls_in_use = &host_file_calls;
    EXPECT_EQ(rooms_asked, 2);
    EXPECT_NE(result.out.find(paths(c.lines)), std::string::npos) << result.out;
    EXPECT_EQ(result.status, c.status) << result.out;
    expect_screen_lines(result.out, {data_path, ext_path, list_path});
    expect_files(plan_three_confs());
}

INSTANTIATE_TEST_SUITE_P(plan, plan_room, testing::ValuesIn(room_cases), case_name());

// The word of the today column for each conf row of a listing.
std::vector<std::string> listed_kinds(const std::string &out)
{
    std::vector<std::string> kinds;
    std::string ignored;
    std::size_t rows = listed_confs(out, &ignored).size();
    std::size_t at = out.find('\n') + 1; // past the header
    while (kinds.size() < rows) {
        std::size_t end = out.find('\n', at);
        if (out.compare(at, 9, "         ") != 0) {
            std::size_t word =
                out.find_first_not_of(' ', out.find("  ", out.find_first_not_of(' ', at)));
            kinds.push_back(out.substr(word, out.find(' ', word) - word));
        }
        at = end + 1;
    }
    return kinds;
}

// What the run meets at conf's place, judged from the files' bytes alone
// and apart from the plan's own code: "new" where neither file holds a
// byte of it, "gap" where both hold their whole records and every byte
// the tool would replace is zero, "overwrites" where both are whole,
// "partial" otherwise.
std::string place_in(const conf_files &files, std::int64_t conf)
{
    std::uint64_t length =
        files.data.size() >= 2 ? static_cast<std::uint64_t>(files.data[0] | files.data[1] << 8) : 0;
    auto held = [](const bytes &file, std::uint64_t at, std::uint64_t size) {
        return file.size() <= at ? 0 : std::min<std::uint64_t>(file.size() - at, size);
    };
    auto zero = [](const bytes &file, std::uint64_t at, std::uint64_t size) {
        return std::all_of(file.begin() + static_cast<std::ptrdiff_t>(at),
                           file.begin() + static_cast<std::ptrdiff_t>(at + size),
                           [](unsigned char b) { return b == 0; });
    };
    std::uint64_t data_at = 2 + static_cast<std::uint64_t>(conf) * length;
    std::uint64_t ext_at = static_cast<std::uint64_t>(conf) * 256;
    std::uint64_t data = held(files.data, data_at, length);
    std::uint64_t ext = held(files.ext, ext_at, 256);
    if (data == 0 && ext == 0)
        return "new";
    if (data < length || ext < 256)
        return "partial";
    return zero(files.data, data_at, 548) && zero(files.ext, ext_at, 256) ? "gap" : "overwrites";
}

// The plan, then the tool, on one row of the whole-run tables: the plan
// changes no byte, and names the confs the tool then makes, and the
// tool's message where the tool refuses or stops.
void expect_plan_agrees(const std::string &dir, const run_input &input,
                        const std::vector<std::string> &args)
{
    plan_result plan = plan_in_process(args, dir);
    EXPECT_EQ(read_bytes(args[0]), input.files.data) << "the plan wrote the conf data file";
    EXPECT_EQ(read_bytes(args[1]), input.files.ext) << "the plan wrote the extension file";
    run_result tool = run_in_process(args, dir + "/tool.out");
    std::string message;
    std::string after_rows;
    std::vector<std::int64_t> numbers =
        reported_confs(tool.out, std::string(banner_line) + "\n", &message);
    EXPECT_EQ(listed_confs(plan.out, &after_rows), numbers);
    // Each conf the tool made is listed with what stood at its place:
    // never new or a gap where the tool overwrote bytes.
    std::vector<std::string> kinds = listed_kinds(plan.out);
    for (std::size_t i = 0; i < numbers.size() && i < kinds.size(); i++)
        EXPECT_EQ(kinds[i], place_in(input.files, numbers[i])) << "conf " << numbers[i] << "\n"
                                                               << plan.out;
    expect_screen_lines(plan.out, args);
    if (tool.status == run_status::done) {
        EXPECT_TRUE(plan.status == plan_status::clean ||
                    plan.status == plan_status::overwrites_or_warnings)
            << plan.out;
        EXPECT_EQ(after_rows.substr(0, 12), "confs made: ");
        return;
    }
    // Refused when the tool made nothing, stopped part way when it made
    // some: the verdict names where.
    EXPECT_EQ(after_rows, message);
    EXPECT_EQ(plan.status, numbers.empty() ? plan_status::refused : plan_status::stopped)
        << plan.out;
    if (!numbers.empty()) {
        std::string stop = "verdict: stops at conf " + std::to_string(numbers.back() + 1) +
                           " after making " + std::to_string(numbers.size());
        EXPECT_NE(plan.out.find(stop), std::string::npos) << plan.out;
    }
}

class plan_agrees_path : public dry_run, public testing::WithParamInterface<path_case> {};

TEST_P(plan_agrees_path, with_the_tool)
{
    run_input input = input_of(GetParam());
    lay_out(input.files, input.list);
    expect_plan_agrees(dir, input,
                       {data_path, ext_path, list_path, input.template_conf, input.start});
}

INSTANTIATE_TEST_SUITE_P(plan, plan_agrees_path, testing::ValuesIn(path_cases()), case_name());

class plan_agrees_refusal : public dry_run, public testing::WithParamInterface<refusal_case> {};

TEST_P(plan_agrees_refusal, with_the_tool)
{
    const refusal_case &c = GetParam();
    run_input input = input_of(c);
    lay_out(input.files, input.list, c.missing);
    std::vector<std::string> args = {data_path, ext_path, list_path, input.template_conf,
                                     input.start};
    plan_result plan = plan_in_process(args, dir);
    EXPECT_EQ(plan.status, plan_status::refused);
    // The tool's message byte for byte, the host's reason for a file it
    // cannot open on a line of its own, then the verdict.
    std::string message = c.message + args[static_cast<std::size_t>(c.named)] + "\n";
    EXPECT_EQ(plan.out.substr(0, message.size()), message);
    std::string rest = plan.out.substr(std::min(message.size(), plan.out.size()));
    if (std::string(c.message) == "Unable to open ") {
        EXPECT_EQ(rest.substr(0, 8), "reason: ") << plan.out;
        rest = rest.substr(rest.find('\n') + 1);
    }
    EXPECT_EQ(rest, "verdict: refused: the run would write nothing\n") << plan.out;
    if ((c.missing & data_file_missing) == 0) {
        EXPECT_EQ(read_bytes(data_path), c.data);
    }
    if ((c.missing & ext_file_missing) == 0) {
        EXPECT_EQ(read_bytes(ext_path), c.ext);
    }
}

INSTANTIATE_TEST_SUITE_P(plan, plan_agrees_refusal, testing::ValuesIn(refusal_cases()),
                         case_name());

class plan_agrees_unmakeable : public dry_run,
                               public testing::WithParamInterface<unmakeable_case> {};

TEST_P(plan_agrees_unmakeable, with_the_tool)
{
    run_input input = input_of(GetParam());
    lay_out(input.files, input.list);
    expect_plan_agrees(dir, input,
                       {data_path, ext_path, list_path, input.template_conf, input.start});
}

INSTANTIATE_TEST_SUITE_P(plan, plan_agrees_unmakeable, testing::ValuesIn(unmakeable_cases()),
                         case_name());

struct sequence_case {
    const char *name;
    std::string kept;
    bool inside;
};

std::ostream &operator<<(std::ostream &out, const sequence_case &c)
{
    return out << c.name;
}

class cut_sequence : public testing::TestWithParam<sequence_case> {};

TEST_P(cut_sequence, is_told_from_a_whole_character)
{
    const sequence_case &c = GetParam();
    EXPECT_EQ(cut_inside_sequence(c.kept.data(), c.kept.size()), c.inside);
}

const sequence_case sequence_cases[] = {
    {"ascii", "abc", false},
    {"two_byte_whole", "a\xc3\xa9", false},
    {"two_byte_lead_only", "a\xc3", true},
    {"three_byte_two_of_three", "a\xe2\x82", true},
    {"three_byte_whole", "a\xe2\x82\xac", false},
    {"four_byte_three_of_four", "a\xf0\x9f\x98", true},
    {"four_byte_whole", "a\xf0\x9f\x98\x80", false},
    // Not UTF-8 at all: continuation bytes with no lead, a Latin-1 name.
    {"stray_continuations", "\x80\x80\x80\x80", false},
    {"latin1_last_byte", "caf\xe9", true},
};

INSTANTIATE_TEST_SUITE_P(plan, cut_sequence, testing::ValuesIn(sequence_cases), case_name());

} // namespace
