// A host under DOSBox, the tool on Linux, on the same files: HOLD.COM
// opens both record files in the folder DOSBox mounts and waits; the
// native tool makes ten confs meanwhile; then the host reads each file
// through its handle, writes a byte of conf 0 and closes it. Both files
// must then hold the native tool's confs, as a run on files nobody held
// leaves them, with the host's byte, and the host must have read them.
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

#include "dosbox/dosbox_session.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_reference.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

void lay_out_files(const std::string &dir, const bytes &list)
{
    fs::create_directories(dir);
    write_bytes(dir + "/" + dos_data_name, ten_confs().data);
    write_bytes(dir + "/" + dos_ext_name, ten_confs().ext);
    write_bytes(dir + "/" + dos_list_name, list);
}

int run_native(const std::string &dir)
{
    return run_in(
        paths.native_tool,
        {dir + "/" + dos_data_name, dir + "/" + dos_ext_name, dir + "/" + dos_list_name, "5", "10"},
        dir);
}

TEST(dosbox_held_open, host_keeps_and_sees_what_the_native_tool_made)
{
    const std::string dos = paths.work + "/held";
    const std::string reference = paths.work + "/held_reference";
    bytes list;
    for (int i = 1; i <= 10; i++)
        list += "NAME" + std::to_string(i) + "\r\n";
    lay_out_files(dos, list);
    lay_out_files(reference, list);
    open_up(reference);
    launch_as_ordinary_user(true);
    ASSERT_EQ(run_native(reference), 0) << read_bytes(reference + "/program.out");
    fs::copy_file(paths.hold, dos + "/HOLD.COM");
    write_bytes(dos + "/RUNS.BAT", "@echo off\r\nHOLD.COM HOST.TXT CNAMES.@@@,CNAMES.ADD WAIT\r\n"
                                   "exit\r\n");
    open_up(dos);
    std::string failure;
    std::thread dosbox([&] { run_dosbox(dos, &failure); });
    // HOLD.COM makes HELD.TXT once it holds both files; DOSBox is killed
    // after 120 seconds, so the wait ends by then.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!file_exists(dos + "/HELD.TXT") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool held = file_exists(dos + "/HELD.TXT");
    const int status = held ? run_native(dos) : -1;
    write_bytes(dos + "/GO.TXT", "");
    dosbox.join();
    ASSERT_EQ(failure, "");
    ASSERT_TRUE(held) << "HOLD.COM did not open the files";
    ASSERT_EQ(status, 0) << read_bytes(dos + "/program.out");
    const bytes host = read_bytes(dos + "/HOST.TXT");
    EXPECT_NE(host.find("\r\nstatus 0\r\n"), std::string::npos) << host;
    std::istringstream report(host);
    for (const char *name : {dos_data_name, dos_ext_name}) {
        bytes file = read_bytes(dos + "/" + name);
        const bytes expected = read_bytes(reference + "/" + name);
        ASSERT_GT(file.size(), 2u) << name;
        EXPECT_EQ(file[2], 'H') << name << ": the host's byte of conf 0 was lost";
        file[2] = expected[2];
        EXPECT_EQ(file, expected) << name << " differs from the native tool's";
        std::string seen;
        std::uint64_t opened = 0;
        std::uint64_t after = 0;
        std::string hash;
        std::string rest;
        report >> seen >> opened >> after >> hash;
        std::getline(report, rest);
        EXPECT_EQ(after, expected.size()) << name << ": the host's handle missed the new end";
        EXPECT_EQ(hash, fnv_hash(expected)) << name << ": the host read other bytes";
        EXPECT_EQ(rest, "\r") << name << ": the host's read, write or close failed";
    }
}

} // namespace
