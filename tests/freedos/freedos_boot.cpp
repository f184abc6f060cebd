/*
 * Runs one batch file in an emulated PC and judges the outcome by the emulator's exit status.
 * boot_freedos prepares the boot copy, starts qemu, has Ctrl-C typed if the session asks for it,
 * and then waits for the end. One qemu_clock, started at launch, bounds both waits, so time spent
 * before Ctrl-C comes off the same limit. The steps meet in the session's work folder, which holds
 * the boot copy, the COM1 text, the monitor socket and qemu's messages, so two sessions must not
 * use one folder at the same time.
 */
#include "freedos/freedos_boot.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/launch.hpp"

namespace fs = std::filesystem;

std::string freedos_boot_image;

namespace {

// MOV AL,0; OUT F4h,AL; JMP $: qemu ends with status (0 << 1) | 1.
const char exit_program[] = "\xB0\x00\xE6\xF4\xEB\xFE";
// The debug-exit device always gives an odd status, so an ordinary end of qemu with 0 is not taken
// for the batch file's end.
constexpr int status_from_exit_program = 1;

std::vector<std::string> qemu_args(const freedos_session &s)
{
    std::vector<std::string> args = {"-display",
                                     "none",
                                     "-nodefaults",
                                     "-vga",
                                     "std",
                                     "-machine",
                                     "pc",
                                     "-cpu",
                                     "486",
                                     "-m",
                                     "16",
                                     "-drive",
                                     "file=" + s.work + "/boot.img,format=raw,if=floppy,index=0"};
    if (!s.floppy.empty())
        args.insert(args.end(), {"-drive", "file=" + s.floppy + ",format=raw,if=floppy,index=1" +
                                               (s.floppy_read_only ? ",readonly=on" : "")});
    // A drive entry without a file is a drive with no medium in it. It takes the same index as the
    // floppy above, so a session sets at most one of the two.
    if (s.no_floppy_disk)
        args.insert(args.end(), {"-drive", "if=floppy,index=1"});
    if (!s.hard_disk.empty())
        args.insert(args.end(), {"-drive", "file=" + s.hard_disk + ",format=raw,if=ide,index=0"});
    // iobase must match the port that exit_program writes to. nowait lets the guest boot before
    // anything connects to the monitor.
    args.insert(args.end(), {"-boot", "a", "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
                             "-serial", "file:" + s.work + "/com1.txt", "-monitor",
                             "unix:" + s.work + "/monitor,server,nowait"});
    return args;
}

// The boot floppy's copy with the session's files on it.
bool prepare_boot_copy(const freedos_session &s, std::string *failure)
{
    if (!file_exists(freedos_boot_image)) {
        *failure = "the FreeDOS boot floppy " + freedos_boot_image + " is missing";
        return false;
    }
    fs::copy_file(freedos_boot_image, s.work + "/boot.img", fs::copy_options::overwrite_existing);
    // The copy can take over a read-only mode from its source, but both mcopy and the guest write
    // to it.
    fs::permissions(s.work + "/boot.img", fs::perms::owner_write, fs::perm_options::add);
    const std::string files = s.work + "/a";
    fs::create_directories(files);
    // The session's text must end its own last line, or the EXIT.COM line would be joined to it.
    // EXIT.COM is named with its drive because that text may leave another drive current, as "C:"
    // does.
    bytes batch = "@echo off\r\n";
    batch += s.autoexec;
    batch += "A:\\EXIT.COM\r\n";
    write_bytes(files + "/AUTOEXEC.BAT", batch);
    // The length is passed because the program has a zero byte inside it; taking one off drops the
    // literal's terminator and leaves 6 bytes.
    write_bytes(files + "/EXIT.COM", bytes(exit_program, sizeof exit_program - 1));
    for (const auto &[name, content] : s.programs)
        write_bytes((fs::path(files) / name).string(), content);
    // Offset 0, as a floppy has no partition table. put_tree overwrites, so this AUTOEXEC.BAT
    // replaces one already on the boot floppy.
    return put_tree(fat_disk{s.work + "/boot.img", 0}, files, failure);
}

// Types Ctrl-C through qemu's monitor.
bool send_break(const freedos_session &s)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = s.work + "/monitor";
    // The address starts zeroed and its last byte is not copied over, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const char command[] = "sendkey ctrl-c\n";
    bool sent = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                write(fd, command, sizeof command - 1) == sizeof command - 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let the monitor read it
    close(fd);
    return sent;
}

// The session's limit in the emulator's own progress: the processor
// time qemu has had, which a loaded machine slows as much as the guest,
// not the wall clock. A guest that waits without using any is ended by
// a wall-clock limit several times as long.
struct qemu_clock {
    pid_t qemu;
    double cpu_seconds;
    std::chrono::steady_clock::time_point wall_end;
};

// A session of 60 seconds of processor time may last 300 seconds on the wall clock.
constexpr int wall_clock_factor = 5;

qemu_clock start_clock(pid_t qemu, int seconds)
{
    return {qemu, static_cast<double>(seconds),
            std::chrono::steady_clock::now() + std::chrono::seconds(seconds * wall_clock_factor)};
}

// Processor time of the process so far, user and system, in seconds;
// 0 when /proc does not tell.
double cpu_seconds_of(pid_t pid)
{
    std::string stat = read_bytes("/proc/" + std::to_string(pid) + "/stat");
    // The second field is the program's name in parentheses, which may itself hold spaces or
    // parentheses. Only after the last ')' can the fields be split at spaces, beginning with field
    // 3.
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(at + 1));
    std::string field;
    unsigned long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; i++) // utime is field 14, stime 15
        if (i >= 14)
            ticks += std::stoull(field);
    // The kernel counts in clock ticks: at 100 a second, 250 ticks are 2.5 seconds.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Either limit is enough. When cpu_seconds_of can tell nothing its 0 never passes the processor
// limit, and the wall clock alone ends the session.
bool expired(const qemu_clock &clock)
{
    return std::chrono::steady_clock::now() > clock.wall_end ||
           cpu_seconds_of(clock.qemu) > clock.cpu_seconds;
}

// Waits for qemu's end until the clock expires; then qemu is killed and
// -1 given, as wait_tool does.
int wait_qemu(const qemu_clock &clock)
{
    int status = 0;
    while (!expired(clock)) {
        // WNOHANG gives 0 while qemu still runs, so the loop can look at the clock between polls.
        // The status returned is the raw wait status, which boot_freedos decodes.
        pid_t got = waitpid(clock.qemu, &status, WNOHANG);
        if (got == clock.qemu)
            return status;
        if (got < 0 && errno != EINTR)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return wait_tool(clock.qemu, std::chrono::milliseconds(0));
}

// Waits for the batch file's line on COM1, then types Ctrl-C.
bool break_when_asked(const freedos_session &s, const qemu_clock &clock)
{
    const std::string serial = s.work + "/com1.txt";
    while (!expired(clock)) {
        // The file may not exist yet in the first rounds, and the line may arrive in pieces, so
        // the whole text is read and searched again each time.
        if (file_exists(serial) && read_bytes(serial).find(s.break_after) != std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(s.break_delay_ms));
            return send_break(s);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

bool boot_freedos(const freedos_session &s, std::string *failure)
{
    if (!prepare_boot_copy(s, failure))
        return false;
    launch_options options;
    options.tool = "qemu-system-i386";
    options.args = qemu_args(s);
    options.out_path = s.work + "/qemu.out";
    options.err_path = s.work + "/qemu.err";
    pid_t qemu = launch_tool(options);
    qemu_clock clock = start_clock(qemu, s.seconds);
    bool broke = s.break_after.empty() || break_when_asked(s, clock);
    // qemu is waited for even when Ctrl-C was not typed, so that it does not outlive the session.
    // If the clock ran out in break_when_asked, wait_qemu goes straight to ending it.
    int status = exit_status_of(wait_qemu(clock));
    if (status == status_from_exit_program && broke)
        return true;
    // Tested before the time limit: a guest that never prints the awaited line uses up the clock
    // too, and the timeout message would hide the cause.
    if (!broke)
        *failure = "Ctrl-C could not be typed";
    else if (status == -1)
        *failure = "FreeDOS did not finish within " + std::to_string(s.seconds) +
                   " s of qemu's processor time; COM1 had: " +
                   (file_exists(s.work + "/com1.txt") ? read_bytes(s.work + "/com1.txt") : "");
    else
        *failure = "qemu ended with status " + std::to_string(status) + ": " +
                   read_bytes(s.work + "/qemu.err");
    return false;
}

std::string dos_command(const std::string &program, const std::vector<std::string> &args,
                        const std::string &out)
{
    // Program X.COM with arguments 5 and 10 and output C:\OUT.TXT gives "A:\X.COM 5 10 >
    // C:\OUT.TXT". Arguments are joined without quoting, so one with a space reaches the program
    // as two.
    std::string line = "A:\\" + program;
    for (const std::string &arg : args)
        line += " " + arg;
    return line + " > " + out + "\r\n";
}
