/*
 * Builds the starting files of a fault test and models what they should hold afterwards. SetUp
 * writes to disk the same bytes it keeps in before, and after() works on a copy of them, so
 * expected contents never come from the tool's output. The names given to list_text must go to
 * after() in the same order.
 */
#include "fault_fixture.hpp"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "core/messages.hpp"
#include "support/process.hpp"

const std::string banner = std::string(banner_line) + "\n";

std::vector<std::string> conf_names(std::size_t count)
{
    std::vector<std::string> names;
    char name[32];
    for (std::size_t i = 0; i < count; i++) {
        // Padding to four digits keeps a name at 8 bytes up to index 9999, so a list line with CR
        // LF is 10 bytes, which tests feeding the list by size count on.
        std::snprintf(name, sizeof name, "NAME%04zu", i);
        names.push_back(name);
    }
    return names;
}

std::string list_text(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += name + "\r\n";
    return text;
}

std::string conf_path(std::int64_t conf)
{
    return "C:\\CONFS\\" + std::to_string(conf);
}

bool wait_until(const std::function<bool()> &done, std::chrono::milliseconds deadline)
{
    auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        // Checked only after done() has failed, so done() runs at least once.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void fault_test::SetUp()
{
    ASSERT_FALSE(tool_path.empty()) << "run the tests with --tool=PATH";
    conf_fixture::SetUp();
    before = {conf_data_image(548, 10), ext_image(10)};
    set_template_path(&before.data, template_conf, conf_path(template_conf));
    write_bytes(data_path, before.data);
    write_bytes(ext_path, before.ext);
}

std::vector<std::string> fault_test::args(const std::string &list) const
{
    return {data_path, ext_path, list, std::to_string(template_conf), std::to_string(first_conf)};
}

conf_files fault_test::after(const std::vector<std::string> &names, std::size_t count) const
{
    conf_files files = before;
    for (std::size_t i = 0; i < count; i++) {
        std::int64_t conf = first_conf + static_cast<std::int64_t>(i);
        // names[i] is unchecked: count must not exceed names.size().
        expect_conf(&files, before, template_conf, conf, names[i], conf_path(conf));
    }
    return files;
}

conf_files fault_test::files_now() const
{
    return {read_bytes(data_path), read_bytes(ext_path)};
}

std::string fault_test::run_by_anyone(const std::string &program) const
{
    std::string copy = dir + "/" + std::filesystem::path(program).filename().string();
    // Throws if the copy already exists, so call this once per program in a test.
    std::filesystem::copy_file(program, copy);
    if (chmod(dir.c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0)
        ADD_FAILURE() << "cannot make " << copy << " runnable by anyone";
    return copy;
}
