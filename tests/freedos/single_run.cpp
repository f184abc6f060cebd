/*
 * Runs one command in a FreeDOS boot of its own and brings back what it printed, its exit status
 * and the data disk's files. run_on_freedos writes the input files to a host folder, copies them
 * onto a fresh disk image, boots with a generated batch file, then reads the boot floppy and the
 * data disk back, in that order. A step that fails ends the run early and leaves its reason in the
 * result's failure string, which callers check before the other fields.
 */
#include "freedos/single_run.hpp"

#include <cstdlib>
#include <filesystem>

#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"
#include "support/dos_cases.hpp"

namespace fs = std::filesystem;

namespace {

fat_disk make_data_disk(const single_run &run, const std::string &dir, std::string *failure)
{
    if (run.fat_bits == 12)
        return make_floppy(dir + "/data.img", failure);
    return make_hard_disk(dir + "/data.img", run.disk_mib, run.fat_bits, run.cluster_kib, failure);
}

bytes batch_of(const single_run &run)
{
    // With run_under "X.COM R" and one argument "5", the line is "A:\X.COM R A:\VANTORIS.COM 5".
    std::string line = (run.run_under.empty() ? "" : "A:\\" + run.run_under + " ") + run.program;
    for (const std::string &arg : run.args)
        line += " " + arg;
    // The status is echoed straight after the command, because a command in run.after could change
    // ERRORLEVEL.
    return (run.no_disk ? std::string() : data_drive(run) + ":\r\n") + run.before +
           "echo run > COM1\r\n" + line +
           " > A:\\OUT.TXT\r\necho %ERRORLEVEL% > A:\\STATUS.TXT\r\n" + run.after;
}

// VANTORIS.COM's output and status, from A:.
bool take_output(const std::string &dir, single_result *result)
{
    const std::string a = dir + "/back_a";
    fs::create_directories(a);
    if (!get_tree(fat_disk{dir + "/boot.img", 0}, a, &result->failure))
        return false;
    if (!file_exists(a + "/OUT.TXT") || !file_exists(a + "/STATUS.TXT")) {
        result->failure = "VANTORIS.COM did not run";
        return false;
    }
    result->out = read_bytes(a + "/OUT.TXT");
    // The echo leaves a blank and a line end after the number; strtol stops there, so "1 \r\n"
    // gives 1.
    result->status =
        static_cast<int>(std::strtol(read_bytes(a + "/STATUS.TXT").c_str(), nullptr, 10));
    return true;
}

// The files that the data disk holds, or their tails.
bool take_files(const fat_disk &disk, const std::string &dir, std::size_t tail_only,
                single_result *result)
{
    // Only this path sets data_size and ext_size; after a whole copy they stay 0.
    if (tail_only != 0)
        return read_tail(disk, dos_data_name, tail_only, &result->files.data, &result->data_size,
                         &result->failure) &&
               read_tail(disk, dos_ext_name, tail_only, &result->files.ext, &result->ext_size,
                         &result->failure);
    const std::string back = dir + "/back";
    fs::create_directories(back);
    if (!get_tree(disk, back, &result->failure))
        return false;
    const std::string data = back + "/" + dos_data_name;
    const std::string ext = back + "/" + dos_ext_name;
    // A file missing from the disk is no failure here: its bytes stay empty.
    if (file_exists(data))
        result->files.data = read_bytes(data);
    if (file_exists(ext))
        result->files.ext = read_bytes(ext);
    return true;
}

} // namespace

std::string data_drive(const single_run &run)
{
    return run.fat_bits == 12 ? "B" : "C";
}

single_result run_on_freedos(const std::string &name, const single_run &run, disk_step before_boot)
{
    single_result result;
    result.dir = session_folder(name);
    const std::string files = result.dir + "/files";
    fs::create_directories(files);
    write_bytes(files + "/" + dos_data_name, run.files.data);
    write_bytes(files + "/" + dos_ext_name, run.files.ext);
    write_bytes(files + "/" + dos_list_name, run.list);
    fat_disk disk;
    if (!run.no_disk) {
        disk = make_data_disk(run, result.dir, &result.failure);
        // before_boot comes ahead of put_tree, so the case's files land on a disk already filled
        // or dirtied.
        if (disk.image.empty() ||
            (before_boot && !before_boot(disk, result.dir, &result.failure)) ||
            !put_tree(disk, files, &result.failure))
            return result;
    }
    freedos_session boot;
    boot.work = result.dir;
    boot.autoexec = batch_of(run);
    boot.programs = run.programs;
    boot.programs.push_back({"VANTORIS.COM", paths.com});
    if (run.fat_bits == 12 && !run.no_disk)
        boot.floppy = disk.image;
    else if (run.fat_bits != 12)
        boot.hard_disk = disk.image;
    boot.floppy_read_only = run.read_only;
    boot.no_floppy_disk = run.no_disk;
    // "run" is the word that batch_of echoes to COM1 just before the command; change both
    // together.
    boot.break_after = run.ctrl_c ? "run" : "";
    boot.break_delay_ms = run.break_delay_ms;
    boot.seconds = run.seconds;
    // An empty image name means there was no data disk, so only the output is taken.
    if (boot_freedos(boot, &result.failure))
        take_output(result.dir, &result) &&
            (disk.image.empty() || take_files(disk, result.dir, run.tail_only, &result));
    return result;
}

bool fill_but_kib(const fat_disk &disk, const std::string &dir, std::uint64_t kib,
                  std::string *failure)
{
    std::uint64_t free = 0;
    if (!free_bytes(disk, &free, failure))
        return false;
    const std::string filler = dir + "/filler";
    std::filesystem::create_directories(filler);
    // With 1,000,000 bytes free and kib 36, the filler takes 963,136 and leaves 36,864.
    write_bytes(filler + "/FILLER.BIN", bytes(free - kib * 1024, 'F'));
    return put_tree(disk, filler, failure);
}
