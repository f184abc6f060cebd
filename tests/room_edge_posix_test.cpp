// The dry run against the tool where the disk fills or the file size
// limit stops the run: the same files, on a volume of the test's own (a
// tmpfs of a few sizes around the edge, a FAT image), mounted as root in
// a mount namespace of the test's own so that nothing of the machine's
// own free space counts. The dry run must name the conf the tool stops
// at, list it as the tool prints it, give the tool's message and the
// sizes the tool leaves, and exit 4 where the tool stops, 0 where it
// does not.
#define _FILE_OFFSET_BITS 64

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/messages.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/plan_cases.hpp"
#include "support/process.hpp"
#include "support/progress.hpp"
#include "support/run_cases.hpp"

namespace {

// Runs one of this machine's programs, which the tests' launcher (an
// emulator for the tool's host) would not run.
process_result run_unlaunched(const std::string &program, const std::vector<std::string> &args)
{
    const char *set = std::getenv("VANTORIS_TEST_LAUNCHER");
    std::string launcher = set != nullptr ? set : "";
    if (set != nullptr)
        unsetenv("VANTORIS_TEST_LAUNCHER");
    process_result ran = run_program(program, args);
    if (!launcher.empty())
        setenv("VANTORIS_TEST_LAUNCHER", launcher.c_str(), 1);
    return ran;
}

struct edge_row {
    const char *name;
    const char *volume; // "tmpfs SIZE", "fat KIB" or "" for the scratch folder
    int confs;          // confs in both files, the template 5 among them
    int names;
    const char *start;
    int ulimit_blocks; // ulimit -f, 0 for none
    bool tool_stops;   // what the row is about: the tool's run stops, or just fits
};

std::ostream &operator<<(std::ostream &out, const edge_row &row)
{
    return out << row.name;
}

// 16 pages of 4096 bytes on a 64 KiB tmpfs: ten confs take 2 + 1, and
// 70 more from conf 10 take 11 + 5 (the extension file's end at 20480
// bytes); conf 80's extension record needs a seventeenth.
const edge_row edge_rows[] = {
    {"tmpfs_64k_just_fits", "tmpfs 64k", 10, 70, "10", 0, false},
    {"tmpfs_64k_a_conf_too_many", "tmpfs 64k", 10, 71, "10", 0, true},
    {"tmpfs_64k_far_past", "tmpfs 64k", 10, 200, "10", 0, true},
    // 28 KiB: the files fill 3 pages, 4 are left.
    {"tmpfs_28k_stops_in_the_conf_record", "tmpfs 28k", 10, 40, "10", 0, true},
    {"tmpfs_128k_with_112_confs", "tmpfs 128k", 112, 60, "112", 0, true},
    {"tmpfs_128k_with_112_confs_fits", "tmpfs 128k", 112, 30, "112", 0, false},
    // mkfs.fat's FAT12 of 200 KiB: the files take whole clusters there.
    {"fat_image_of_200k", "fat 200", 10, 400, "10", 0, true},
    // ulimit -f 40: 40960 bytes; conf 74's record would end at 41102.
    {"ulimit_stops_a_growing_file", "", 10, 200, "10", 40, true},
    // A 5482-byte conf data file and ulimit -f 4: conf 8's record lies
    // inside the file, past 4096 bytes, and Linux refuses the write.
    {"ulimit_inside_a_longer_file", "", 10, 3, "8", 4, true},
};

// What the dry run printed and its exit status, then the tool's, and the
// files as the tool left them; failure says why nothing ran.
struct edge_result {
    std::string plan_out;
    int plan_status = -1;
    std::string tool_out;
    int tool_status = -1;
    conf_files after;
    std::string failure;
    bool skipped = false;
};

std::string in_quotes(const std::string &text)
{
    return "'" + text + "'";
}

std::string read_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class room_edge : public conf_fixture, public testing::WithParamInterface<edge_row> {
protected:
    // The mount command of the row's volume, or "" where it needs none.
    std::string mount_command(const edge_row &row, const std::string &volume)
    {
        std::string kind = row.volume;
        if (kind.rfind("tmpfs ", 0) == 0)
            return "mount -t tmpfs -o size=" + kind.substr(6) + " tmpfs " + in_quotes(volume);
        if (kind.rfind("fat ", 0) == 0) {
            std::string image = dir + "/fat.img";
            return "truncate -s " + kind.substr(4) + "K " + in_quotes(image) + " && mkfs.fat " +
                   in_quotes(image) + " >/dev/null && mount -o loop " + in_quotes(image) + " " +
                   in_quotes(volume);
        }
        return "";
    }

    edge_result run_both(const edge_row &row)
    {
        edge_result result;
        conf_files files{conf_data_image(548, row.confs), ext_image(row.confs)};
        set_template_path(&files.data, 5, "C:\\CONFS\\5");
        std::string names;
        for (int i = 0; i < row.names; i++)
            names += "NAME " + std::to_string(i) + "\r\n";
        lay_out(files, names);
        std::string volume = dir + "/volume";
        std::string in = in_quotes(volume + "/cnames.@@@") + " " +
                         in_quotes(volume + "/cnames.add") + " " + in_quotes(list_path) + " 5 " +
                         row.start;
        std::string limit =
            row.ulimit_blocks > 0 ? "ulimit -f " + std::to_string(row.ulimit_blocks) + "; " : "";
        std::string mount = mount_command(row, volume);
        // Each program under the limit (bash's ulimit -f counts KiB), its
        // output through a pipe to a file no limit holds; the files
        // copied out before the namespace, and its mount, end.
        // Under an emulator, or valgrind, each program goes through the
        // tests' launcher; unshare and the shell are this machine's own.
        std::string launcher;
        for (const std::string &word : launcher_words())
            launcher += in_quotes(word) + " ";
        auto under_limit = [&](const std::string &program, const std::string &name) {
            return "(" + limit + launcher + in_quotes(program) + " " + in + "; echo $? > " +
                   in_quotes(dir + "/" + name + ".st") + ") | cat > " +
                   in_quotes(dir + "/" + name + ".out") + "; ";
        };
        std::string script =
            "mkdir " + in_quotes(volume) + " || exit 1; " +
            (mount.empty() ? "" : mount + " || exit 77; ") + "cp " + in_quotes(data_path) + " " +
            in_quotes(ext_path) + " " + in_quotes(volume) + " || exit 1; " +
            under_limit(plan_path, "plan") + under_limit(tool_path, "tool") + "cp " +
            in_quotes(volume + "/cnames.@@@") + " " + in_quotes(dir + "/after.@@@") + " && cp " +
            in_quotes(volume + "/cnames.add") + " " + in_quotes(dir + "/after.add");
        process_result ran = run_unlaunched("/usr/bin/unshare", {"-m", "bash", "-c", script});
        if (ran.exit_status == 77) {
            result.skipped = true;
            result.failure = "cannot mount " + std::string(row.volume) + ": " + ran.err;
            return result;
        }
        if (ran.exit_status != 0) {
            result.failure = "the script failed: " + ran.err;
            return result;
        }
        result.plan_out = read_text(dir + "/plan.out");
        result.plan_status =
            static_cast<int>(std::strtol(read_text(dir + "/plan.st").c_str(), nullptr, 10));
        result.tool_out = read_text(dir + "/tool.out");
        result.tool_status =
            static_cast<int>(std::strtol(read_text(dir + "/tool.st").c_str(), nullptr, 10));
        result.after = {read_bytes(dir + "/after.@@@"), read_bytes(dir + "/after.add")};
        return result;
    }
};

// The size the summary gives a file: "FILE grows from A to B bytes" or
// "FILE stays A bytes".
std::string summary_size(const std::string &out, const std::string &file)
{
    std::size_t at = out.find("\n" + file + " ");
    if (at == std::string::npos)
        return "none";
    std::size_t end = out.find(" bytes\n", at);
    std::size_t figure = out.rfind(' ', end - 1) + 1;
    return out.substr(figure, end - figure);
}

TEST_P(room_edge, dry_run_stops_where_the_tool_stops)
{
    const edge_row &row = GetParam();
    if (geteuid() != 0)
        GTEST_SKIP() << "a volume of the test's own needs root, to mount it in a namespace";
    edge_result result = run_both(row);
    if (result.skipped)
        GTEST_SKIP() << result.failure;
    ASSERT_EQ(result.failure, "");

    std::string message;
    std::vector<std::int64_t> printed =
        reported_confs(result.tool_out, std::string(banner_line) + "\n", &message);
    std::string after_rows;
    EXPECT_EQ(listed_confs(result.plan_out, &after_rows), printed) << result.plan_out;
    EXPECT_EQ(result.tool_status != 0, row.tool_stops) << result.tool_out;
    EXPECT_EQ(summary_size(result.plan_out, "conf data file"),
              std::to_string(result.after.data.size()))
        << result.plan_out;
    EXPECT_EQ(summary_size(result.plan_out, "extension file"),
              std::to_string(result.after.ext.size()))
        << result.plan_out;
    if (!row.tool_stops) {
        EXPECT_EQ(result.plan_status, 0) << result.plan_out;
        EXPECT_EQ(result.plan_out.find("warning"), std::string::npos) << result.plan_out;
        return;
    }
    // The tool prints the stop's conf before its records: the dry run
    // lists it, says which record may be left cut, and gives the
    // tool's message.
    ASSERT_FALSE(printed.empty()) << result.tool_out;
    // Every row's list ends in a line end, which the stopped run never
    // reached.
    EXPECT_EQ(result.plan_out.find("no line end"), std::string::npos) << result.plan_out;
    EXPECT_EQ(result.plan_status, 4) << result.plan_out;
    EXPECT_EQ(after_rows, message) << result.plan_out;
    EXPECT_NE(result.plan_out.find("         cut:       its record in the "), std::string::npos)
        << result.plan_out;
    std::size_t made = printed.size() - 1;
    std::string verdict = "verdict: stops at conf " + std::to_string(printed.back()) +
                          " after making " + std::to_string(made) +
                          (made == 1 ? " conf:" : " confs:");
    EXPECT_NE(result.plan_out.find(verdict), std::string::npos) << result.plan_out;
    EXPECT_EQ(result.plan_out.find("free space may change") != std::string::npos,
              row.ulimit_blocks == 0)
        << result.plan_out;
}

INSTANTIATE_TEST_SUITE_P(room, room_edge, testing::ValuesIn(edge_rows), case_name());

} // namespace
