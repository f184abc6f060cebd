// The files a run is given, checked before anything is read or written:
// one file named by two arguments, whatever paths reach it, and a record
// file that is not a regular file. Each refusal leaves every file as it
// was; the controls show that what is refused is the file, not the text
// of its path or its bytes.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "core/messages.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/descriptors.hpp"
#include "support/in_process.hpp"
#include "support/process.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;

namespace {

const std::string banner = std::string(banner_line) + "\n";

class start_check : public conf_fixture {
protected:
    void SetUp() override
    {
        conf_fixture::SetUp();
        before = ten_confs();
        list = "ALPHA\r\nBETA\r\n";
        lay_out(before, list);
        args = {data_path, ext_path, list_path, "5", "12"};
    }

    run_result run() { return run_in_process(args, dir + "/output"); }

    void expect_unchanged()
    {
        expect_files(before);
        EXPECT_EQ(read_bytes(list_path), list);
    }

    conf_files before;
    bytes list;
    std::vector<std::string> args;
};

// How the second argument of a pair reaches the file of the first.
enum class alias { same_text, other_path, hard_link, symbolic_link, open_descriptor, copy };

struct repeat_case {
    const char *name;
    int first;  // the argument whose file is named again
    int second; // the later argument, which the message names
    alias how;
};

std::ostream &operator<<(std::ostream &out, const repeat_case &c)
{
    return out << c.name;
}

const repeat_case repeat_cases[] = {
    {"data_file_as_ext_file", 0, 1, alias::same_text},
    {"data_file_as_list", 0, 2, alias::same_text},
    {"ext_file_as_list", 1, 2, alias::same_text},
    {"other_path_to_the_data_file", 0, 1, alias::other_path},
    {"other_path_to_the_ext_file_as_list", 1, 2, alias::other_path},
    {"hard_link_to_the_data_file", 0, 1, alias::hard_link},
    {"hard_link_to_the_ext_file_as_list", 1, 2, alias::hard_link},
    {"symbolic_link_to_the_data_file", 0, 1, alias::symbolic_link},
    {"symbolic_link_to_the_data_file_as_list", 0, 2, alias::symbolic_link},
    // The list as standard input redirected from the extension file:
    // /dev/fd/N opens the file itself again.
    {"ext_file_through_dev_fd_as_list", 1, 2, alias::open_descriptor},
    // The same bytes in another file are another file: the run is made.
    {"copy_of_the_data_file_is_used", 0, 1, alias::copy},
};

class repeated_file : public start_check, public testing::WithParamInterface<repeat_case> {
protected:
    void TearDown() override
    {
        if (held != nullptr)
            std::fclose(held);
        start_check::TearDown();
    }

    // The path that names the first argument's file again; empty when
    // this host cannot make it, with the reason in why.
    std::string alias_of(const std::string &path, alias how, std::string *why)
    {
        std::string other = dir + "/other";
        std::error_code error;
        switch (how) {
        case alias::same_text:
            return path;
        case alias::other_path:
            fs::create_directory(dir + "/sub");
            return dir + "/sub/../" + fs::path(path).filename().string();
        case alias::hard_link:
            fs::create_hard_link(path, other, error);
            break;
        case alias::symbolic_link:
            fs::create_symlink(path, other, error);
            break;
        case alias::open_descriptor:
            held = std::fopen(path.c_str(), "rb");
            if (held == nullptr) {
                *why = "cannot open " + path;
                return "";
            }
            return descriptor_path(fileno(held), why);
        case alias::copy:
            fs::copy_file(path, other, error);
            break;
        }
        if (error) {
            *why = error.message();
            return "";
        }
        return other;
    }

    std::FILE *held = nullptr; // the file an open_descriptor path names
};

TEST_P(repeated_file, is_refused_naming_the_later_argument)
{
    const repeat_case &c = GetParam();
    std::string why;
    std::string second = alias_of(args[static_cast<std::size_t>(c.first)], c.how, &why);
    if (second.empty())
        GTEST_SKIP() << "this host cannot make the second path: " << why;
    args[static_cast<std::size_t>(c.second)] = second;

    run_result result = run();
    if (c.how == alias::copy) {
        EXPECT_EQ(result.status, run_status::done);
        EXPECT_EQ(result.out, banner + "12 13 ");
        return;
    }
    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out, banner + "Repeated file " + second);
    expect_unchanged();
}

INSTANTIATE_TEST_SUITE_P(core, repeated_file, testing::ValuesIn(repeat_cases), case_name());

TEST_F(start_check, all_three_arguments_one_file_names_the_second)
{
    args[1] = data_path;
    args[2] = data_path;
    run_result result = run();
    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out, banner + "Repeated file " + data_path);
    expect_unchanged();
}

// A record file is refused right after its own open, before the next
// file is opened: a missing list after it is not what is reported.
TEST_F(start_check, null_device_as_a_record_file_is_refused_at_its_open)
{
    std::remove(list_path.c_str());
    for (int argument : {0, 1}) {
        args = {data_path, ext_path, list_path, "5", "12"};
        args[static_cast<std::size_t>(argument)] = null_device;
        run_result result = run();
        EXPECT_EQ(result.status, run_status::failed) << argument;
        EXPECT_EQ(result.out, banner + "Unable to open " + null_device) << argument;
    }
    expect_files(before);
}

// A device as the list reads to its end: here at once, with no conf.
TEST_F(start_check, null_device_as_the_list_reads_as_empty)
{
    args[2] = null_device;
    run_result result = run();
    EXPECT_EQ(result.status, run_status::done);
    EXPECT_EQ(result.out, banner);
    expect_unchanged();
}

} // namespace
