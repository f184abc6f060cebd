/*
 * Boots a copy of the boot floppy in qemu and takes the emulator's exit status as the verdict.
 * prepare_boot_copy puts the batch file, EXIT.COM and the session's programs on the copy;
 * boot_freedos then starts qemu, types Ctrl-C if the session asks for it, and waits for the time
 * that is left. Guest and host meet in s.work: com1.txt receives the serial output, and the
 * monitor socket takes the key press.
 */
#include "freedos/freedos_boot.hpp"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "support/launch.hpp"

namespace fs = std::filesystem;

std::string freedos_boot_image;

namespace {

// MOV AL,0; OUT F4h,AL; JMP $: qemu ends with status (0 << 1) | 1.
const char exit_program[] = "\xB0\x00\xE6\xF4\xEB\xFE";
constexpr int status_from_exit_program = 1;

// -nodefaults takes away qemu's own serial port and monitor, so both are named here. Floppy index
// 0 is A: and 1 is B:. The iobase has to match the port EXIT.COM writes to.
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
    // A drive without a file is an empty one. It uses the same index as floppy, so a session sets
    // one or the other: qemu refuses two drives at one index.
    if (s.no_floppy_disk)
        args.insert(args.end(), {"-drive", "if=floppy,index=1"});
    if (!s.hard_disk.empty())
        args.insert(args.end(), {"-drive", "file=" + s.hard_disk + ",format=raw,if=ide,index=0"});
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
    // copy_file copies the permissions too, and mcopy must be able to write to the copy of a
    // read-only image.
    fs::permissions(s.work + "/boot.img", fs::perms::owner_write, fs::perm_options::add);
    const std::string files = s.work + "/a";
    fs::create_directories(files);
    bytes batch = "@echo off\r\n";
    batch += s.autoexec;
    // The full path works even if autoexec has changed the current drive. autoexec must end in CR
    // LF, or this call would join its last line.
    batch += "A:\\EXIT.COM\r\n";
    write_bytes(files + "/AUTOEXEC.BAT", batch);
    // The length comes from sizeof, less the literal's closing NUL, because the program's second
    // byte is itself zero.
    write_bytes(files + "/EXIT.COM", bytes(exit_program, sizeof exit_program - 1));
    for (const auto &[name, content] : s.programs)
        write_bytes((fs::path(files) / name).string(), content);
    return put_tree(fat_disk{s.work + "/boot.img", 0}, files, failure);
}

// Types Ctrl-C through qemu's monitor.
bool send_break(const freedos_session &s)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = s.work + "/monitor";
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const char command[] = "sendkey ctrl-c\n";
    bool sent = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                write(fd, command, sizeof command - 1) == sizeof command - 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let the monitor read it
    close(fd);
    return sent;
}

// Waits for the batch file's line on COM1, then types Ctrl-C.
bool break_when_asked(const freedos_session &s, std::chrono::steady_clock::time_point end)
{
    const std::string serial = s.work + "/com1.txt";
    while (std::chrono::steady_clock::now() < end) {
        // qemu creates com1.txt, so it may not exist in the first rounds. It is read whole each
        // time, as the line can arrive in pieces.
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
    // Taken before the launch, so qemu's start and the wait for break_after count towards the
    // limit: if the line comes after 20 of 60 s, about 40 s are left.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(s.seconds);
    pid_t qemu = launch_tool(options);
    bool broke = s.break_after.empty() || break_when_asked(s, end);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    // break_delay_ms is not checked against end, so left can be negative here. qemu is waited for
    // even when Ctrl-C was not sent.
    int status = exit_status_of(wait_tool(qemu, std::max(left, std::chrono::milliseconds(0))));
    if (status == status_from_exit_program && broke)
        return true;
    if (!broke)
        *failure = "Ctrl-C could not be typed";
    else if (status == -1)
        *failure = "FreeDOS did not finish within " + std::to_string(s.seconds) + " s; COM1 had: " +
                   (file_exists(s.work + "/com1.txt") ? read_bytes(s.work + "/com1.txt") : "");
    else
        *failure = "qemu ended with status " + std::to_string(status) + ": " +
                   read_bytes(s.work + "/qemu.err");
    return false;
}

// Arguments are joined by spaces, unquoted: "GROW.COM", {"5", "10"} and "C:\OUT.TXT" give
// A:\GROW.COM 5 10 > C:\OUT.TXT. The closing CR LF lets lines be strung together into autoexec.
std::string dos_command(const std::string &program, const std::vector<std::string> &args,
                        const std::string &out)
{
    std::string line = "A:\\" + program;
    for (const std::string &arg : args)
        line += " " + arg;
    return line + " > " + out + "\r\n";
}
