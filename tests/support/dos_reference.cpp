/*
 * Gives the exit status and output that the native tool has for each DOS case. run_native_cases
 * lays the cases out, sets the permissions, then has run_native start the tool in each folder,
 * result i belonging to case i. This changes state of the whole process, namely tool_path, the
 * current directory and VANTORIS_TEST_LAUNCHER, so no other thread may rely on these meanwhile.
 */
#include "support/dos_reference.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "support/launch.hpp"
#include "support/process.hpp"

namespace fs = std::filesystem;

int run_in(const std::string &program, const std::vector<std::string> &args, const std::string &dir)
{
    launch_options options;
    options.tool = program;
    options.args = args;
    options.out_path = dir + "/program.out";
    options.err_path = dir + "/program.err";
    return exit_status_of(launch_and_wait(options));
}

// When the generator fails, list is not written to, so the caller hands in an empty one.
conf_files example_files(const std::string &example_tool, bytes *list)
{
    std::string dir = make_scratch_dir();
    conf_files files;
    if (run_in(example_tool, {dir}, dir) == 0) {
        files = {read_bytes(dir + "/cnames.@@@"), read_bytes(dir + "/cnames.add")};
        *list = read_bytes(dir + "/conflist.txt");
    }
    remove_tree(dir);
    return files;
}

// Permissions are replaced, not added to: a file of mode 0755 ends at 0666 and can no longer be
// executed. A folder is opened before the walk goes down into it.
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

native_result run_native(const dos_case &c, const std::string &dir)
{
    fs::path here = fs::current_path();
    fs::current_path(dir);
    process_result result = run_tool(c.args);
    fs::current_path(here);
    return {result.exit_status, result.out};
}

// The first call's example_tool decides the cases; later calls get the same vector whatever they
// pass.
const std::vector<dos_case> &example_dos_cases(const std::string &example_tool)
{
    static const std::vector<dos_case> cases = [&example_tool] {
        bytes example_list;
        conf_files example = example_files(example_tool, &example_list);
        return all_dos_cases(example, example_list);
    }();
    return cases;
}

void make_read_only(const std::string &path)
{
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

std::vector<native_result> run_native_cases(const std::vector<dos_case> &cases,
                                            const std::string &native_tool, const std::string &work)
{
    const std::string native = work + "/native/";
    for (std::size_t i = 0; i < cases.size(); i++)
        lay_out(cases[i], native + dos_folder_of(i));
    // work must be absolute, as this path is looked up after run_native has changed to the case's
    // folder. tool_path still names the copy after the return.
    tool_path = work + "/vantoris";
    fs::copy_file(native_tool, tool_path);
    // The order matters: open_up takes the execute bits from the copied tool, so they are added
    // after it, and it would make a read-only list writable again, so those lists come last.
    open_up(work);
    fs::permissions(tool_path,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    for (std::size_t i = 0; i < cases.size(); i++)
        if (cases[i].list_read_only)
            make_read_only(native + dos_folder_of(i) + "/" + dos_list_name);
    launch_as_ordinary_user(true);
    std::vector<native_result> results;
    for (std::size_t i = 0; i < cases.size(); i++)
        results.push_back(run_native(cases[i], native + dos_folder_of(i)));
    launch_as_ordinary_user(false);
    return results;
}

void launch_as_ordinary_user(bool ordinary)
{
    if (ordinary && geteuid() == 0)
        setenv("VANTORIS_TEST_LAUNCHER", "setpriv --reuid=65534 --regid=65534 --clear-groups", 1);
    else
        unsetenv("VANTORIS_TEST_LAUNCHER");
}

std::string fnv_hash(const bytes &data)
{
    std::uint32_t hash = 2166136261u;
    // Where char is signed, E9h without the cast would extend to FFFFFFE9h and spoil the upper 24
    // bits. The product wraps at 32 bits; empty data gives 811C9DC5, the single letter a gives
    // E40C292C.
    for (char c : data)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08X", hash);
    return text;
}
