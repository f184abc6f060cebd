// Whole runs, in-process, on real files in a scratch folder: the exact
// output, the status, both binary files byte for byte afterwards, and no
// descriptor left open.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/messages.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/in_process.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

namespace {

// A test lays out the two conf files and a list, runs the tool on them, then turns a copy of the
// starting files into the expected ones with one expect_conf call per new conf. That call takes
// its template from the starting files, so the expectation does not depend on what the run has
// overwritten. lay_out has to come before the run, which works on the files it wrote. The
// parameterised classes follow the same path for runs that succeed, runs that are refused with
// nothing changed, and runs that stop at a conf that cannot be made.
const std::string banner = std::string(banner_line) + "\n";
// Usage is printed in place of the banner, not after it. Both strings end in a plain newline here,
// while the tests of the real process append tool_line_end.
const std::string usage = "VANTORIS cnames.@@@ cnames.add conflist templateconf startconf\n";

class whole_run : public conf_fixture {
protected:
    // The arguments leave out the program name, so five of them make a complete command line.
    run_result run(const std::vector<std::string> &args)
    {
        return run_in_process(args, dir + "/output");
    }

    // Both numbers are passed as text, as on a command line, so a case can also hold text that is
    // no valid conf number.
    run_result run_with(const std::string &template_conf, const std::string &start)
    {
        return run({data_path, ext_path, list_path, template_conf, start});
    }
};

TEST_F(whole_run, makes_one_conf_per_name_with_consecutive_numbers)
{
    conf_files before = ten_confs();
    // The blank line between the names uses up no number: BETA becomes conf 13, not 14.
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
    // The second list has only blank lines before the 0x1A byte, which ends the list, so ALPHA
    // makes no conf. The literal is split there because the A would otherwise be read as another
    // hex digit of the escape.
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

    // Starting at 4 makes the second new conf overwrite conf 5, the template itself. THREE must
    // still be made from the template as it was before the run, not from the record that now holds
    // TWO.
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
    // Fills the template's tail with 47 bytes, so a short name that failed to clear the tail would
    // show T's behind it.
    put_field(&before.ext, 5 * 256 + 208, 48, std::string(47, 'T'));
    // The name field has 14 bytes and takes 13 of the name plus a NUL; the rest goes to the
    // 48-byte tail, again with a NUL. That makes 13 + 47 = 60 bytes the longest name kept whole.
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
    // The 13-byte name of conf 20 fits the name field, so its tail must be all NUL although the
    // template's was not. Conf 21 has one byte too many, the final S, which opens its tail.
    EXPECT_EQ(after.substr(20 * 256 + 208, 48), bytes(48, '\0'));
    EXPECT_EQ(after.substr(21 * 256 + 208, 2), bytes("S\0", 2));
}

class template_path : public whole_run, public testing::WithParamInterface<path_case> {};

TEST_P(template_path, gives_each_new_conf_its_path)
{
    const path_case &c = GetParam();
    run_input input = input_of(c);
    const conf_files &before = input.files;
    lay_out(before, input.list);

    run_result result = run_with(input.template_conf, input.start);
    // The expected numbers are parsed from the start text and not echoed: a start of 007 would
    // have to print as 7 and 8. 64 bits leave room for first + 1 at the top of the 32-bit range.
    std::int64_t first = std::stoll(c.start);
    EXPECT_EQ(result.status, run_status::done);
    EXPECT_EQ(result.out, banner + std::to_string(first) + " " + std::to_string(first + 1) + " ");
    conf_files expected = before;
    // The expectation is fixed to template conf 5 and to the names A and B, so a new path case has
    // to fit these too.
    expect_conf(&expected, before, 5, first, "A", c.paths[0]);
    expect_conf(&expected, before, 5, first + 1, "B", c.paths[1]);
    expect_files(expected);
}

INSTANTIATE_TEST_SUITE_P(core, template_path, testing::ValuesIn(path_cases()), case_name());

TEST_F(whole_run, wrong_argument_count_prints_usage_only)
{
    conf_files before = ten_confs();
    lay_out(before, "A\n");
    // Counts on both sides of the required five. The arguments name a real data file, so the check
    // afterwards shows that none of these runs changed it.
    for (std::size_t count : {0u, 1u, 4u, 6u}) {
        std::vector<std::string> args(count, data_path);
        run_result result = run(args);
        EXPECT_EQ(result.status, run_status::failed);
        EXPECT_EQ(result.out, usage);
    }
    expect_files(before);
}

class refused_run : public whole_run, public testing::WithParamInterface<refusal_case> {};

TEST_P(refused_run, prints_one_message_and_changes_nothing)
{
    const refusal_case &c = GetParam();
    run_input input = input_of(c);
    // The files marked in c.missing are left out of the folder.
    lay_out(input.files, input.list, c.missing);

    std::vector<std::string> args = {data_path, ext_path, list_path, input.template_conf,
                                     input.start};
    run_result result = run(args);
    EXPECT_EQ(result.status, run_status::failed);
    // c.named is an index into args and picks the argument that ends the message: 0 for the data
    // file's path, 4 for the start number.
    EXPECT_EQ(result.out, banner + c.message + args[static_cast<std::size_t>(c.named)]);
    // Content is compared only for a file that was laid out. The existence checks below cover the
    // other case: a refused run must not create the file that it could not find.
    if ((c.missing & data_file_missing) == 0) {
        EXPECT_EQ(read_bytes(data_path), c.data);
    }
    if ((c.missing & ext_file_missing) == 0) {
        EXPECT_EQ(read_bytes(ext_path), c.ext);
    }
    EXPECT_EQ(file_exists(data_path), (c.missing & data_file_missing) == 0);
    EXPECT_EQ(file_exists(ext_path), (c.missing & ext_file_missing) == 0);
}

INSTANTIATE_TEST_SUITE_P(core, refused_run, testing::ValuesIn(refusal_cases()), case_name());

TEST_F(whole_run, invalid_template_is_reported_even_with_an_empty_list)
{
    conf_files before = ten_confs();
    lay_out(before, "");
    // Conf 10 would start at byte 5,482, where the ten-conf file ends. The template is therefore
    // read even if no name would ever use it.
    run_result result = run_with("10", "12");
    EXPECT_EQ(result.out, banner + "Unable to read " + data_path);
    EXPECT_EQ(result.status, run_status::failed);
}

TEST_F(whole_run, longer_records_are_written_548_bytes_at_a_time)
{
    conf_files before{conf_data_image(600, 10), ext_image(10)};
    // A new conf gets the template's path with the last part replaced by its own number, so
    // C:\CONFS\3 becomes C:\CONFS\10 for conf 10.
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

class unmakeable_conf : public whole_run, public testing::WithParamInterface<unmakeable_case> {};

TEST_P(unmakeable_conf, stops_the_run_without_writing_it)
{
    const unmakeable_case &c = GetParam();
    run_input input = input_of(c);
    const conf_files &before = input.files;
    lay_out(before, input.list);

    run_result result = run_with(input.template_conf, input.start);
    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out, banner + c.out);
    conf_files expected = before;
    // Going through c_str() cuts the template path at its first NUL, so bytes stored behind it do
    // not count as part of the path.
    std::string prefix = std::string(c.template_path.c_str());
    // Keeps everything up to and including the last backslash. Without a backslash, npos + 1 wraps
    // to 0 and the prefix is empty.
    prefix = prefix.substr(0, prefix.find_last_of('\\') + 1);
    // A conf made before the failing one stays in the files, with its number and A as its name.
    // With any other count the files are expected exactly as they were laid out.
    if (c.made == 1)
        expect_conf(&expected, before, 5, std::stoll(c.start), "A", prefix + c.start);
    expect_files(expected);
}

INSTANTIATE_TEST_SUITE_P(core, unmakeable_conf, testing::ValuesIn(unmakeable_cases()), case_name());

} // namespace
