// HOLD.COM REPORT FILES PROGRAM [ARGUMENT...], for the DOS runs: a host
// application as a sysop's menu is one. It opens each of FILES (names
// joined by commas) for reading and writing, deny none (AX=3D42h), runs
// PROGRAM with the arguments by EXEC, then through each of its own
// handles reads the whole file, writes 'H' at offset 2 (in conf 0 of
// either record file) and closes it. REPORT, made afresh, gets a line
// for each file:
//   NAME SIZE-AT-OPEN SIZE-AFTER HASH
// the sizes as the handle saw them, HASH the FNV-1a hash (8 hex digits)
// of the bytes the handle read, then "status N", PROGRAM's exit status.
// A step that fails ends its line with "failed"; HOLD.COM ends with
// PROGRAM's status, or 255 when it could not run it.
// PROGRAM WAIT runs nothing: with the files open HOLD.COM makes HELD.TXT
// and waits, up to two minutes, for GO.TXT to appear, so that a program
// outside DOS (the native tool, beside DOSBox) may run meanwhile.
#include <cstdint>
#include <cstring>

#include "dos/dos_call.hpp"
#include "dos/program_name.hpp"
#include "tests/dosbox/exec_program.hpp"

extern "C" const char program_name[] = "HOLD";

namespace {

constexpr int files_max = 4;
char report[512];
std::size_t report_size;

void say(const char *text)
{
    std::size_t size = std::strlen(text);
    if (report_size + size < sizeof report) {
        std::memcpy(report + report_size, text, size);
        report_size += size;
    }
}

void say_number(std::uint32_t value, unsigned base, int digits)
{
    char text[12] = {};
    int at = 11;
    do {
        text[--at] = "0123456789ABCDEF"[value % base];
        value /= base;
    } while (value != 0 || 11 - at < digits);
    say(text + at);
}

bool file_end(int handle, std::uint32_t *end)
{
    dos_registers call = {0x4202, static_cast<std::uint16_t>(handle), 0, 0};
    if (!dos_call(&call))
        return false;
    *end = std::uint32_t{call.dx} << 16 | call.ax;
    return true;
}

// The FNV-1a hash of the whole file, read from its start.
bool file_hash(int handle, std::uint32_t *hash)
{
    static unsigned char buffer[512];
    *hash = 2166136261u;
    if (!dos_seek(handle, 0))
        return false;
    for (;;) {
        dos_registers call = {0x3F00, static_cast<std::uint16_t>(handle), sizeof buffer,
                              near_offset(buffer)};
        if (!dos_call(&call))
            return false;
        if (call.ax == 0)
            return true;
        for (unsigned i = 0; i < call.ax; i++)
            *hash = (*hash ^ buffer[i]) * 16777619u;
    }
}

// After the run: the size, the hash, the byte written and the close.
void settle(const char *name, int handle, std::uint32_t opened)
{
    std::uint32_t after = 0;
    std::uint32_t hash = 0;
    say(name);
    say(" ");
    say_number(opened, 10, 1);
    say(" ");
    bool read = file_end(handle, &after) && file_hash(handle, &hash);
    say_number(after, 10, 1);
    say(" ");
    say_number(hash, 16, 8);
    dos_registers close = {0x3E00, static_cast<std::uint16_t>(handle), 0, 0};
    bool written = dos_seek(handle, 2) && dos_write(static_cast<std::uint16_t>(handle), "H", 1);
    if (!dos_call(&close) || !written || !read)
        say(" failed");
    say("\r\n");
}

// AH=2Ch: the time of day in seconds.
long time_of_day()
{
    dos_registers call = {0x2C00, 0, 0, 0};
    dos_call(&call);
    return ((call.cx >> 8) * 60L + (call.cx & 0xFF)) * 60 + (call.dx >> 8);
}

bool make_file(const char *path)
{
    dos_registers create = {0x3C00, 0, 0, near_offset(path)};
    if (!dos_call(&create))
        return false;
    dos_registers close = {0x3E00, create.ax, 0, 0};
    return dos_call(&close);
}

// HELD.TXT made, then GO.TXT waited for: 0 once it is there.
int wait_for_go()
{
    const long start = time_of_day();
    if (!make_file("HELD.TXT"))
        return own_failure;
    while ((time_of_day() - start + 86400) % 86400 < 120) {
        dos_registers open = {0x3D00, 0, 0, near_offset("GO.TXT")};
        if (dos_call(&open)) {
            dos_registers close = {0x3E00, open.ax, 0, 0};
            return dos_call(&close) ? 0 : own_failure;
        }
    }
    return own_failure;
}

bool write_report(const char *path)
{
    dos_registers create = {0x3C00, 0, 0, near_offset(path)};
    if (!dos_call(&create))
        return false;
    bool written = dos_write(create.ax, report, static_cast<std::uint16_t>(report_size));
    dos_registers close = {0x3E00, create.ax, 0, 0};
    return dos_call(&close) && written;
}

} // namespace

int main(int argc, char **argv)
{
    char *names[files_max];
    int handles[files_max];
    std::uint32_t sizes[files_max];
    int count = 0;

    if (argc < 4)
        return own_failure;
    for (char *name = argv[2]; name != nullptr && count < files_max; count++) {
        names[count] = name;
        name = static_cast<char *>(std::memchr(name, ',', std::strlen(name)));
        if (name != nullptr)
            *name++ = '\0';
        dos_registers open = {0x3D42, 0, 0, near_offset(names[count])};
        if (!dos_call(&open) || !file_end(open.ax, &sizes[count]))
            return own_failure;
        handles[count] = open.ax;
    }
    const char *program = argv[3];
    bool waits = program[0] == 'W' && program[1] == 'A' && program[2] == 'I' && program[3] == 'T' &&
                 program[4] == '\0';
    int status = waits ? wait_for_go() : run_program(argv[3], argc - 4, argv + 4);
    for (int i = 0; i < count; i++)
        settle(names[i], handles[i], sizes[i]);
    say("status ");
    say_number(static_cast<std::uint32_t>(status), 10, 1);
    say("\r\n");
    return write_report(argv[1]) ? status : own_failure;
}
