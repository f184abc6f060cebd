#include "support/in_process.hpp"

#include <cstdio>
#include <gtest/gtest.h>

#include "driver/run.hpp"
#include "hosted/output.hpp"
#include "support/descriptors.hpp"

run_result run_in_process(const std::vector<std::string> &args, const std::string &out_path)
{
    std::vector<const char *> argv;
    for (const std::string &arg : args)
        argv.push_back(arg.c_str());
    // The output goes to a file of the caller's scratch folder:
    // std::tmpfile() of the Windows C library makes its file in the root
    // of the drive, where a user may not write, and under wine it now and
    // then fails with many tests at a time.
    std::FILE *out = std::fopen(out_path.c_str(), "w+b");
    if (out == nullptr) {
        ADD_FAILURE() << "cannot make " << out_path;
        return {run_status::failed, ""};
    }
    tool_output output = {out};
    std::vector<int> open_before = open_descriptors();
    run_status status = run_vantoris(static_cast<int>(argv.size()), argv.data(), &output);
    EXPECT_EQ(open_descriptors(), open_before) << "descriptors left open by the run";
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(out);
    return {status, text};
}
