// VANSHOW.COM where only a real DOS kernel shows it: its listing to a
// full disk, and Ctrl-C typed during a long listing. Each runs in a
// boot of its own, the files on a data disk, the messages and the
// ERRORLEVEL kept on A:.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "freedos/fat_image.hpp"
#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"
#include "support/dos_cases.hpp"
#include "support/dos_compare.hpp"
#include "support/process.hpp"
#include "support/run_cases.hpp"

namespace {

namespace fs = std::filesystem;

struct viewer_run {
    conf_files files;
    int fat_bits = 12;      // 12: the floppy B:; 16: a hard disk C:
    bool fill_disk = false; // no byte left free once the files are on it
    bool ctrl_c = false;    // typed 1.5 seconds after the listing starts
};

// When failure is set the other fields mean nothing: status stays -1 unless STATUS.TXT was read,
// so a run that broke off can't pass for exit code 0.
struct viewer_result {
    std::string failure; // empty when the boot ran to its end
    bytes out;           // OUT.TXT on the data disk: what reached it
    bytes err;           // ERR.TXT on A:
    int status = -1;
};

// Measures the free space and takes it all with one file of that size, so it must come after the
// files under test are on the disk. The filler has a folder of its own because put_tree copies a
// whole folder.
bool fill(const fat_disk &disk, const std::string &dir, std::string *failure)
{
    std::uint64_t free = 0;
    if (!free_bytes(disk, &free, failure))
        return false;
    fs::create_directories(dir + "/filler");
    write_bytes(dir + "/filler/FILLER.BIN", bytes(free, 'F'));
    return put_tree(disk, dir + "/filler", failure);
}

viewer_result run_viewer(const std::string &name, const viewer_run &run)
{
    viewer_result result;
    const std::string dir = session_folder(name);
    fs::create_directories(dir + "/files");
    write_bytes(dir + "/files/" + dos_data_name, run.files.data);
    write_bytes(dir + "/files/" + dos_ext_name, run.files.ext);
    fat_disk disk = run.fat_bits == 12
                        ? make_floppy(dir + "/data.img", &result.failure)
                        : make_hard_disk(dir + "/data.img", 64, 16, 0, &result.failure);
    // The order matters: the filler is sized by what the two files leave free. The first step to
    // fail ends the run with its reason in failure.
    if (disk.image.empty() || !put_tree(disk, dir + "/files", &result.failure) ||
        (run.fill_disk && !fill(disk, dir, &result.failure)))
        return result;
    const std::string drive = run.fat_bits == 12 ? "B" : "C";
    freedos_session boot;
    boot.work = dir;
    // The drive is changed first so that OUT.TXT lands on the data disk, while ERR.TXT and
    // STATUS.TXT go to A:, where a full data disk can't lose them. The echo to COM1 gives the word
    // that break_after names, just before the viewer starts. ERRORLEVEL is written out on the very
    // next line, before another program can change it.
    boot.autoexec = drive + ":\r\n" + (run.ctrl_c ? "break on\r\n" : "") +
                    "echo run > COM1\r\n"
                    "A:\\ERRTO.COM A:\\ERR.TXT A:\\VANSHOW.COM cnames.@@@ cnames.add > OUT.TXT\r\n"
                    "echo %ERRORLEVEL% > A:\\STATUS.TXT\r\n";
    boot.programs = {{"VANSHOW.COM", paths.show_com}, {"ERRTO.COM", paths.errto}};
    (run.fat_bits == 12 ? boot.floppy : boot.hard_disk) = disk.image;
    boot.break_after = run.ctrl_c ? "run" : "";
    boot.break_delay_ms = 1500;
    boot.seconds = 120;
    fs::create_directories(dir + "/back");
    fs::create_directories(dir + "/back_a");
    if (!boot_freedos(boot, &result.failure) || !get_tree(disk, dir + "/back", &result.failure) ||
        !get_tree(fat_disk{dir + "/boot.img", 0}, dir + "/back_a", &result.failure))
        return result;
    // Without these two files there is no exit code or message to judge, so the run counts as
    // failed instead of giving empty values to the test.
    if (!file_exists(dir + "/back_a/STATUS.TXT") || !file_exists(dir + "/back_a/ERR.TXT")) {
        result.failure = "VANSHOW.COM did not run";
        return result;
    }
    result.out = read_bytes(dir + "/back/OUT.TXT");
    result.err = read_bytes(dir + "/back_a/ERR.TXT");
    // strtol stops at the first character that is no digit, so the blank and line end that echo
    // leaves after the number do no harm: "1 \r\n" gives 1.
    result.status =
        static_cast<int>(std::strtol(read_bytes(dir + "/back_a/STATUS.TXT").c_str(), nullptr, 10));
    return result;
}

TEST(freedos_viewer, listing_to_a_full_disk_is_not_passed_for_one)
{
    viewer_run run;
    run.files = ten_confs();
    run.fill_disk = true;
    viewer_result result = run_viewer("viewer_full_disk", run);
    ASSERT_EQ(result.failure, "");
    // The shell can still make OUT.TXT, since an empty file needs only a directory entry, but its
    // first byte would need a free cluster.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vantoris-show: cannot write the listing\r\n");
    EXPECT_EQ(result.status, 1);
}

TEST(freedos_viewer, ctrl_c_ends_the_listing_after_a_whole_line)
{
    viewer_run run;
    // The listing must be long enough for Ctrl-C to fall inside it; the two size checks at the end
    // tell when it did not.
    run.files = {conf_data_image(548, 6000), ext_image(6000)};
    run.fat_bits = 16;
    run.ctrl_c = true;
    viewer_result result = run_viewer("viewer_ctrl_c", run);
    ASSERT_EQ(result.failure, "");
    const std::string native_dir = session_folder("viewer_ctrl_c_native");
    write_bytes(native_dir + "/" + dos_data_name, run.files.data);
    write_bytes(native_dir + "/" + dos_ext_name, run.files.ext);
    const fs::path here = fs::current_path();
    // The native viewer gets bare file names, so it must run in their folder. The old folder is
    // set again afterwards, as the whole test process shares it.
    fs::current_path(native_dir);
    const bytes listing =
        with_crlf(run_program(paths.native_show, {dos_data_name, dos_ext_name}).out);
    fs::current_path(here);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    // The length of the first line with its line end: for "AB\r\n" find gives 2 and header is 4.
    // Output must be longer than this to hold anything of a conf.
    const std::size_t header = listing.find("\r\n") + 2;
    EXPECT_GT(result.out.size(), header) << "Ctrl-C came before the first conf";
    EXPECT_LT(result.out.size(), listing.size()) << "Ctrl-C came after the last conf";
    // Being a prefix of the full listing isn't enough, as a line cut in the middle is one too.
    // Together with the line end checked next it proves whole lines: of "H\r\nab\r\ncd\r\n",
    // "H\r\nab\r\n" passes and "H\r\nab\r\nc" does not.
    EXPECT_EQ(listing.compare(0, result.out.size(), result.out), 0) << "not the listing's start";
    EXPECT_EQ(result.out.substr(result.out.size() - 2), "\r\n") << "a line cut short";
}

} // namespace
