#include "dos/output.hpp"

#include "dos/dos_call.hpp"

namespace {

// All zero until standard_output and standard_error set them up, so
// their buffers take no room in the .COM image.
tool_output standard;
tool_output error;

// A failed or short write of the output is not the tool's to report,
// as on every other host; the viewer and the dry run ask output_flush.
void flush(tool_output *out)
{
    if (out->used == 0)
        return;
    if (!dos_write(out->handle, out->buffer, static_cast<std::uint16_t>(out->used)))
        out->failed = true;
    out->used = 0;
}

} // namespace

// Each line feed goes out as CR LF, the line end of DOS's console and
// of every DOS text file.
void output_text(tool_output *out, const char *text, std::size_t size)
{
    for (std::size_t i = 0; i < size; i++) {
        if (out->used + 2 > sizeof out->buffer)
            flush(out);
        if (text[i] == '\n')
            out->buffer[out->used++] = '\r';
        out->buffer[out->used++] = text[i];
    }
    if (out->at_once)
        flush(out);
}

tool_output *standard_output()
{
    std::uint16_t info = 0;

    standard.handle = 1;
    standard.at_once = dos_device_info(standard.handle, &info) && (info & is_device) != 0;
    return &standard;
}

// Unbuffered, as on every host.
tool_output *standard_error()
{
    error.handle = 2;
    error.at_once = true;
    return &error;
}

bool output_flush(tool_output *out)
{
    flush(out);
    return !out->failed;
}

void finish_output()
{
    flush(&standard);
}
