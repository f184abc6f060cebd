// The conf viewer as a real process on files as the tool and the host
// leave them: the exact listing, standard error and exit status of each,
// and both files unchanged afterwards.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/conf_model.hpp"
#include "support/process.hpp"
#include "support/scratch.hpp"
#include "support/show_cases.hpp"

namespace {

class show_process : public conf_fixture, public testing::WithParamInterface<show_case> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(show_path.empty()) << "run the tests with --show=PATH";
        conf_fixture::SetUp();
    }

    std::string with_paths(std::string text) const
    {
        const std::pair<std::string, std::string> names[] = {
            {"{data}", data_path}, {"{ext}", ext_path}, {"{dir}", dir}};
        for (const auto &name : names)
            for (std::size_t at; (at = text.find(name.first)) != std::string::npos;)
                text.replace(at, name.first.size(), name.second);
        return text;
    }

    // The host's line ends, and the paths in place of their names.
    std::string as_printed(const std::string &text) const
    {
        std::string printed;
        for (char c : with_paths(text))
            printed += c == '\n' ? std::string(tool_line_end) : std::string(1, c);
        return printed;
    }
};

TEST_P(show_process, lists_the_confs_and_writes_nothing)
{
    const show_case &c = GetParam();
    lay_out(c.files, "");
    std::vector<std::string> args;
    for (const std::string &arg : c.args)
        args.push_back(with_paths(arg));

    process_result result = run_program(show_path, args);
    EXPECT_EQ(result.out, as_printed(c.out));
    EXPECT_EQ(result.err, as_printed(c.err));
    EXPECT_EQ(result.exit_status, c.exit_status);
    std::size_t cr = tool_line_end[1] != '\0' ? 1 : 0;
    // Lines of the form for scripts are as long as their fields.
    bool script = !c.args.empty() && (c.args[0] == "--script" || c.args[0] == "/S");
    for (std::size_t at = 0, end; !script && (end = result.out.find('\n', at)) != std::string::npos;
         at = end + 1) {
        EXPECT_LE(end - at, 79u + cr) << "a line over 79 columns";
        EXPECT_TRUE(end - cr == at || result.out[end - cr - 1] != ' ') << "a line ends in a space";
    }
    expect_files(c.files);
}

INSTANTIATE_TEST_SUITE_P(show, show_process, testing::ValuesIn(show_cases()), case_name());

} // namespace
