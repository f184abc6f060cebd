// Windows process runner: CreateProcess with both outputs sent to
// files, so the bytes the tool wrote, CR LF included, come back exactly.
#include "support/process.hpp"

#include <stdexcept>
#include <windows.h>

#include "support/scratch.hpp"

const char null_device[] = "NUL";
const char tool_line_end[] = "\r\n";

namespace {

// Quotes one argument so that the C runtime's command-line parser gives
// it back unchanged: backslashes count only in front of a quote.
void append_quoted(std::string *line, const std::string &word)
{
    if (!line->empty())
        *line += ' ';
    *line += '"';
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            backslashes++;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped.
        std::size_t copies = c == '"' ? 2 * backslashes + 1 : backslashes;
        line->append(copies, '\\');
        *line += c;
        backslashes = 0;
    }
    line->append(2 * backslashes, '\\'); // they stand before the closing quote
    *line += '"';
}

std::string command_line(const std::string &program, const std::vector<std::string> &args)
{
    std::string line;
    for (const std::string &word : launcher_words())
        append_quoted(&line, word);
    append_quoted(&line, program);
    for (const std::string &arg : args)
        append_quoted(&line, arg);
    return line;
}

HANDLE open_inheritable(const std::string &path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    return file;
}

} // namespace

process_result run_program(const std::string &program, const std::vector<std::string> &args)
{
    std::string line = command_line(program, args);
    std::string dir = make_scratch_dir();
    std::string out_path = dir + "/stdout";
    std::string err_path = dir + "/stderr";

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = open_inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = open_inheritable(out_path, GENERIC_WRITE, CREATE_NEW);
    startup.hStdError = open_inheritable(err_path, GENERIC_WRITE, CREATE_NEW);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started)
        throw std::runtime_error("cannot start " + line);

    DWORD code = 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    process_result result;
    // A crash ends the process with an NTSTATUS error code, 0xC0000000 up.
    result.exit_status = code >= 0xC0000000 ? -1 : static_cast<int>(code);
    result.out = read_bytes(out_path);
    result.err = read_bytes(err_path);
    remove_tree(dir);
    return result;
}
