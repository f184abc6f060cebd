// Whole runs, in-process, on real files in a scratch folder: the exact
// output, the status, both binary files byte for byte afterwards, and no
// descriptor left open.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "driver/run.hpp"
#include "hosted/output.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/descriptors.hpp"
#include "support/scratch.hpp"

namespace {

const std::string banner = "VANTORIS 1.01\n";
const std::string usage = "VANTORIS cnames.@@@ cnames.add conflist templateconf startconf\n";

// Ten confs of 548 bytes, conf 5's path C:\CONFS\5: the common fixture.
conf_files ten_confs()
{
    conf_files files{conf_data_image(548, 10), ext_image(10)};
    set_template_path(&files.data, 5, "C:\\CONFS\\5");
    return files;
}

struct run_result {
    run_status status;
    std::string out;
};

class whole_run : public conf_fixture {
protected:
    run_result run(const std::vector<std::string> &args)
    {
        std::vector<const char *> argv;
        for (const std::string &arg : args)
            argv.push_back(arg.c_str());
        // The output goes to a file of the scratch folder: std::tmpfile()
        // of the Windows C library makes its file in the root of the
        // drive, where a user may not write, and under wine it now and
        // then fails with many tests at a time.
        std::string out_path = dir + "/output";
        std::FILE *out = std::fopen(out_path.c_str(), "w+b");
        if (out == nullptr) {
            ADD_FAILURE() << "cannot make " << out_path;
            return {run_status::failed, ""};
        }
        tool_output output = {out};
        std::vector<int> open_before = open_descriptors();
        run_status status = run_vantoris(static_cast<int>(argv.size()), argv.data(), &output);
        // Every run closes what it opened, whether refused, stopped or done.
        EXPECT_EQ(open_descriptors(), open_before) << "descriptors left open by the run";
        std::string text;
        std::rewind(out);
        for (int c; (c = std::fgetc(out)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(out);
        return {status, text};
    }

    run_result run_with(const std::string &template_conf, const std::string &start)
    {
        return run({data_path, ext_path, list_path, template_conf, start});
    }
};

TEST_F(whole_run, makes_one_conf_per_name_with_consecutive_numbers)
{
    conf_files before = ten_confs();
    lay_out(before, "ALPHA\r\n\r\nBETA\r\n");

    run_result result = run_with("5", "12");
    EXPECT_EQ(result.status, run_status::done);
    EXPECT_EQ(result.out, banner + "12 13 ");
    conf_files expected = before;
    expect_conf(&expected, before, 5, 12, "ALPHA", "C:\\CONFS\\12");
    expect_conf(&expected, before, 5, 13, "BETA", "C:\\CONFS\\13");
    expect_files(expected);
}

TEST_F(whole_run, empty_or_blank_list_writes_nothing)
{
    for (const bytes &list : {bytes(), bytes("\r\n \t\r\n\x1a"
                                             "ALPHA\r\n")}) {
        conf_files before = ten_confs();
        lay_out(before, list);
        run_result result = run_with("5", "100");
        EXPECT_EQ(result.status, run_status::done);
        EXPECT_EQ(result.out, banner);
        expect_files(before);
    }
}

TEST_F(whole_run, template_is_copied_as_loaded_even_when_overwritten)
{
    conf_files before = ten_confs();
    lay_out(before, "ONE\nTWO\nTHREE\n");

    run_result result = run_with("5", "4");
    EXPECT_EQ(result.out, banner + "4 5 6 ");
    conf_files expected = before;
    expect_conf(&expected, before, 5, 4, "ONE", "C:\\CONFS\\4");
    expect_conf(&expected, before, 5, 5, "TWO", "C:\\CONFS\\5");
    expect_conf(&expected, before, 5, 6, "THREE", "C:\\CONFS\\6");
    expect_files(expected);
}

TEST_F(whole_run, names_are_split_between_name_field_and_name_tail)
{
    conf_files before = ten_confs();
    // The template's own name bytes must not survive in any new conf.
    put_field(&before.data, 2 + 5 * 548, 14, "TEMPLATENAME!");
    put_field(&before.ext, 5 * 256 + 208, 48, std::string(47, 'T'));
    const std::string names[] = {
        "THIRTEEN_BYTE",                 // 13: the tail stays all NUL
        "FOURTEEN_BYTES",                // 14: one byte in the tail
        std::string(60, 'S'),            // stored whole
        std::string(59, 'L') + "XYZ",    // 62: cut after 60
        "\xe9t\xe9 caf\xe9 \t na\xefve", // stored as is
    };
    bytes list;
    for (const std::string &name : names)
        list += name + "\r\n";
    lay_out(before, list);

    run_result result = run_with("5", "20");
    EXPECT_EQ(result.out, banner + "20 21 22 23 24 ");
    conf_files expected = before;
    for (int i = 0; i < 5; i++)
        expect_conf(&expected, before, 5, 20 + i, names[i], "C:\\CONFS\\" + std::to_string(20 + i));
    expect_files(expected);
    bytes after = read_bytes(ext_path);
    EXPECT_EQ(after.substr(20 * 256 + 208, 48), bytes(48, '\0'));
    EXPECT_EQ(after.substr(21 * 256 + 208, 2), bytes("S\0", 2));
}

struct path_case {
    const char *name;
    bytes template_path; // the template's path field, up to 32 bytes
    std::string start;
    std::vector<std::string> paths; // of the two new confs
};

std::ostream &operator<<(std::ostream &out, const path_case &c)
{
    return out << c.name;
}

const path_case path_cases[] = {
    {"number_grows_a_digit", "C:\\CONFS\\5", "99", {"C:\\CONFS\\99", "C:\\CONFS\\100"}},
    {"no_drive_no_directory", "CONF5", "12", {"12", "13"}},
    {"ends_in_separator", "C:\\CONFS\\5\\", "12", {"C:\\CONFS\\5\\12", "C:\\CONFS\\5\\13"}},
    {"trailing_blanks_dropped", "C:\\A\\B  \t ", "12", {"C:\\A\\12", "C:\\A\\13"}},
    // Kept, the blanks would make ".. \t" a file name and hide the "..".
    {"trailing_blanks_before_the_split", "C:\\A\\.. \t", "12", {"C:\\A\\..12", "C:\\A\\..13"}},
    {"all_nul", "", "7", {"7", "8"}},
    {"leading_spaces_skipped", "  D:/X/Y", "0", {"D:/X/0", "D:/X/1"}},
    // Only trailing whitespace is trimmed off the field: a leading tab, which
    // split_path does not skip, stays in front of every new path.
    {"leading_tab_kept", "\tC:\\X\\5", "12", {"\tC:\\X\\12", "\tC:\\X\\13"}},
    // All 32 bytes are read: without the last, "..x" would be "..".
    {"full_field_is_read_whole",
     "C:\\" + std::string(25, 'P') + "\\..x",
     "1",
     {"C:\\" + std::string(25, 'P') + "\\.1", "C:\\" + std::string(25, 'P') + "\\.2"}},
    {"path_text_of_exactly_32",
     "C:\\" + std::string(26, 'Q') + "\\5",
     "9",
     {"C:\\" + std::string(26, 'Q') + "\\9", "C:\\" + std::string(26, 'Q') + "\\10"}},
};

class template_path : public whole_run, public testing::WithParamInterface<path_case> {};

TEST_P(template_path, gives_each_new_conf_its_path)
{
    const path_case &c = GetParam();
    conf_files before = ten_confs();
    set_template_path(&before.data, 5, c.template_path);
    lay_out(before, "A\nB\n");

    run_result result = run_with("5", c.start);
    std::int64_t first = std::stoll(c.start);
    EXPECT_EQ(result.status, run_status::done);
    EXPECT_EQ(result.out, banner + std::to_string(first) + " " + std::to_string(first + 1) + " ");
    conf_files expected = before;
    expect_conf(&expected, before, 5, first, "A", c.paths[0]);
    expect_conf(&expected, before, 5, first + 1, "B", c.paths[1]);
    expect_files(expected);
}

INSTANTIATE_TEST_SUITE_P(driver, template_path, testing::ValuesIn(path_cases), case_name());

TEST_F(whole_run, wrong_argument_count_prints_usage_only)
{
    conf_files before = ten_confs();
    lay_out(before, "A\n");
    for (std::size_t count : {0u, 1u, 4u, 6u}) {
        std::vector<std::string> args(count, data_path);
        run_result result = run(args);
        EXPECT_EQ(result.status, run_status::failed);
        EXPECT_EQ(result.out, usage);
    }
    expect_files(before);
}

// Refused runs: the banner, one message with no line end, nothing
// written to either file.
struct refusal_case {
    const char *name;
    bytes data; // empty name means the file is missing
    bytes ext;
    bool data_missing;
    bool ext_missing;
    bool list_missing;
    std::string template_conf;
    std::string start;
    const char *message;
    int named; // which argument the message names, 0 to 4
};

std::ostream &operator<<(std::ostream &out, const refusal_case &c)
{
    return out << c.name;
}

const bytes l548 = conf_data_image(548, 10);
const bytes l600 = conf_data_image(600, 10);
const bytes e10 = ext_image(10);

const refusal_case refusal_cases[] = {
    {"data_file_missing", l548, e10, true, false, false, "5", "12", "Unable to open ", 0},
    {"both_files_missing_names_the_first", l548, e10, true, true, false, "5", "12",
     "Unable to open ", 0},
    {"ext_file_missing", l548, e10, false, true, false, "5", "12", "Unable to open ", 1},
    {"list_missing", l548, e10, false, false, true, "5", "12", "Unable to open ", 2},
    // Two files missing: the files open in the order data file, extension
    // file, list, and only the first failure is named.
    {"data_file_and_list_missing_names_the_data_file", l548, e10, true, false, true, "5", "12",
     "Unable to open ", 0},
    {"ext_file_and_list_missing_names_the_ext_file", l548, e10, false, true, true, "5", "12",
     "Unable to open ", 1},
    {"data_file_empty", "", e10, false, false, false, "5", "12", "Unable to read ", 0},
    {"data_file_one_byte", "\x24", e10, false, false, false, "0", "12", "Unable to read ", 0},
    {"data_file_only_the_word", l548.substr(0, 2), e10, false, false, false, "0", "12",
     "Unable to read ", 0},
    {"template_past_the_end", l548, e10, false, false, false, "10", "12", "Unable to read ", 0},
    {"template_partly_past_the_end", l548.substr(0, 5481), e10, false, false, false, "9", "12",
     "Unable to read ", 0},
    {"ext_record_short", l548, e10.substr(0, 5 * 256 + 255), false, false, false, "5", "12",
     "Unable to read ", 1},
    {"ext_file_empty", l548, "", false, false, false, "0", "12", "Unable to read ", 1},
    {"record_length_below_548", conf_data_image(547, 10), e10, false, false, false, "5", "12",
     "Invalid record length in ", 0},
    {"record_length_zero", bytes("\0\0", 2) + l548.substr(2), e10, false, false, false, "0", "12",
     "Invalid record length in ", 0},
    {"template_negative", l548, e10, false, false, false, "-1", "12", "Unable to seek ", 0},
    {"template_beyond_32_bits", l548, e10, false, false, false, "7837531", "12", "Unable to seek ",
     0},
    {"template_not_32_bit", l548, e10, false, false, false, "4294967301", "12",
     "Invalid conf number ", 3},
    {"start_not_32_bit", l548, e10, false, false, false, "5", "-2147483649", "Invalid conf number ",
     4},
    {"template_named_before_start", l548, e10, false, false, false, "99999999999", "99999999999",
     "Invalid conf number ", 3},
    {"numbers_read_after_the_files_open", l548, e10, false, false, true, "99999999999", "1",
     "Unable to open ", 2},
};

class refused_run : public whole_run, public testing::WithParamInterface<refusal_case> {};

TEST_P(refused_run, prints_one_message_and_changes_nothing)
{
    const refusal_case &c = GetParam();
    conf_files before{c.data, c.ext};
    lay_out(before, "ALPHA\r\nBETA\r\n");
    if (c.data_missing)
        std::remove(data_path.c_str());
    if (c.ext_missing)
        std::remove(ext_path.c_str());
    if (c.list_missing)
        std::remove(list_path.c_str());

    std::vector<std::string> args = {data_path, ext_path, list_path, c.template_conf, c.start};
    run_result result = run(args);
    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out, banner + c.message + args[static_cast<std::size_t>(c.named)]);
    if (!c.data_missing) {
        EXPECT_EQ(read_bytes(data_path), c.data);
    }
    if (!c.ext_missing) {
        EXPECT_EQ(read_bytes(ext_path), c.ext);
    }
    EXPECT_EQ(file_exists(data_path), !c.data_missing);
    EXPECT_EQ(file_exists(ext_path), !c.ext_missing);
}

INSTANTIATE_TEST_SUITE_P(driver, refused_run, testing::ValuesIn(refusal_cases), case_name());

TEST_F(whole_run, invalid_template_is_reported_even_with_an_empty_list)
{
    conf_files before = ten_confs();
    lay_out(before, "");
    run_result result = run_with("10", "12");
    EXPECT_EQ(result.out, banner + "Unable to read " + data_path);
    EXPECT_EQ(result.status, run_status::failed);
}

TEST_F(whole_run, longer_records_are_written_548_bytes_at_a_time)
{
    conf_files before{conf_data_image(600, 10), ext_image(10)};
    set_template_path(&before.data, 3, "C:\\CONFS\\3");
    lay_out(before, "TEN\nELEVEN\n");

    run_result result = run_with("3", "10");
    EXPECT_EQ(result.out, banner + "10 11 ");
    conf_files expected = before;
    expect_conf(&expected, before, 3, 10, "TEN", "C:\\CONFS\\10");
    expect_conf(&expected, before, 3, 11, "ELEVEN", "C:\\CONFS\\11");
    expect_files(expected); // bytes 6,550 to 6,601 are a zero gap: 7,150 bytes in all
    EXPECT_EQ(read_bytes(data_path).size(), 7150u);
}

// A conf that cannot be made stops the run before anything is written
// for it; the confs before it stay made.
struct unmakeable_case {
    const char *name;
    bytes template_path;
    std::string start;
    std::string out; // after the banner
    int made;        // how many confs were made first
};

std::ostream &operator<<(std::ostream &out, const unmakeable_case &c)
{
    return out << c.name;
}

const unmakeable_case unmakeable_cases[] = {
    // C:\ + 26 + \ is a 30-byte prefix: 99 fits exactly, 100 does not.
    {"path_text_over_32_bytes", "C:\\" + std::string(26, 'Q') + "\\5", "99",
     "99 Unable to make conf 100", 1},
    {"prefix_of_32_bytes_fits_no_digit", "C:\\" + std::string(28, 'Q') + "\\", "1",
     "Unable to make conf 1", 0},
    {"negative_start", "C:\\CONFS\\5", "-1", "Unable to make conf -1", 0},
    {"start_beyond_data_file_positions", "C:\\CONFS\\5", "7837531", "Unable to make conf 7837531",
     0},
    // With L >= 548 the data file's positions always end first: conf
    // 16,777,216 lies beyond both files' positions.
    {"start_beyond_both_files_positions", "C:\\CONFS\\5", "16777216",
     "Unable to make conf 16777216", 0},
    {"start_at_int32_max", "C:\\CONFS\\5", "2147483647", "Unable to make conf 2147483647", 0},
};

class unmakeable_conf : public whole_run, public testing::WithParamInterface<unmakeable_case> {};

TEST_P(unmakeable_conf, stops_the_run_without_writing_it)
{
    const unmakeable_case &c = GetParam();
    conf_files before = ten_confs();
    set_template_path(&before.data, 5, c.template_path);
    lay_out(before, "A\nB\nC\n");

    run_result result = run_with("5", c.start);
    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out, banner + c.out);
    conf_files expected = before;
    std::string prefix = std::string(c.template_path.c_str());
    prefix = prefix.substr(0, prefix.find_last_of('\\') + 1);
    if (c.made == 1)
        expect_conf(&expected, before, 5, std::stoll(c.start), "A", prefix + c.start);
    expect_files(expected);
}

INSTANTIATE_TEST_SUITE_P(driver, unmakeable_conf, testing::ValuesIn(unmakeable_cases), case_name());

} // namespace
