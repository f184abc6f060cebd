#include "support/in_process.hpp"

#include <cstdio>
#include <gtest/gtest.h>

#include "hosted/output.hpp"
#include "plan/plan_run.hpp"
#include "show/show_arguments.hpp"
#include "show/show_run.hpp"
#include "support/descriptors.hpp"
#include "vantoris/run.hpp"

std::FILE *in_process_output = nullptr;

namespace {

// A file made afresh at path for a run's output: std::tmpfile() of the
// Windows C library makes its file in the root of the drive, where a
// user may not write, and under wine it now and then fails with many
// tests at a time.
std::FILE *open_output(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "w+b");
    if (file == nullptr)
        ADD_FAILURE() << "cannot make " << path;
    return file;
}

// Standard output and standard error of a run, at stem.out and stem.err;
// false, with neither open, when one cannot be made.
bool open_outputs(const std::string &stem, std::FILE **out, std::FILE **err)
{
    *out = open_output(stem + ".out");
    *err = open_output(stem + ".err");
    if (*out != nullptr && *err != nullptr)
        return true;
    for (std::FILE *file : {*out, *err})
        if (file != nullptr)
            std::fclose(file);
    return false;
}

// Everything written to file, which is then closed.
std::string caught(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

std::vector<const char *> argv_of(const std::vector<std::string> &args)
{
    std::vector<const char *> argv;
    for (const std::string &arg : args)
        argv.push_back(arg.c_str());
    return argv;
}

} // namespace

run_result run_in_process(const std::vector<std::string> &args, const std::string &out_path)
{
    std::vector<const char *> argv = argv_of(args);
    std::FILE *out = open_output(out_path);
    if (out == nullptr)
        return {run_status::failed, ""};
    tool_output output = {out};
    std::vector<int> open_before = open_descriptors();
    in_process_output = out;
    run_status status = run_vantoris(static_cast<int>(argv.size()), argv.data(), &output);
    in_process_output = nullptr;
    EXPECT_EQ(open_descriptors(), open_before) << "descriptors left open by the run";
    return {status, caught(out)};
}

plan_result plan_in_process(const std::vector<std::string> &args, const std::string &dir)
{
    std::vector<const char *> argv = argv_of(args);
    std::FILE *out;
    std::FILE *err;
    if (!open_outputs(dir + "/plan", &out, &err))
        return {plan_status::refused, "", ""};
    tool_output output = {out};
    tool_output error = {err};
    std::vector<int> open_before = open_descriptors();
    in_process_output = out;
    plan_status status = run_plan(static_cast<int>(argv.size()), argv.data(), &output, &error);
    in_process_output = nullptr;
    EXPECT_EQ(open_descriptors(), open_before) << "descriptors left open by the plan";
    std::string out_text = caught(out);
    return {status, out_text, caught(err)};
}

show_result show_in_process(const std::vector<std::string> &args, const std::string &dir)
{
    std::vector<const char *> argv = argv_of(args);
    show_request request = {};
    const char *bad = nullptr;
    if (read_show_arguments(static_cast<int>(argv.size()), argv.data(), &request, &bad) !=
        argument_status::ok) {
        ADD_FAILURE() << "not a command line the viewer takes";
        return {show_status::failed, "", ""};
    }
    std::FILE *out;
    std::FILE *err;
    if (!open_outputs(dir + "/show", &out, &err))
        return {show_status::failed, "", ""};
    tool_output output = {out};
    tool_output error = {err};
    std::vector<int> open_before = open_descriptors();
    in_process_output = out;
    show_status status = show_confs(request, &output, &error);
    in_process_output = nullptr;
    EXPECT_EQ(open_descriptors(), open_before) << "descriptors left open by the viewer";
    std::string out_text = caught(out);
    return {status, out_text, caught(err)};
}
