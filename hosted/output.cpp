#include "hosted/output.hpp"

// The stream buffers, or not, as standard_output set it up; a text mode
// stream (Windows) turns each line feed into CR LF.
void output_text(tool_output *out, const char *text, std::size_t size)
{
    std::fwrite(text, 1, size, out->file);
}

bool output_flush(tool_output *out)
{
    // The error indicator stays set, so an earlier failed write counts.
    return std::fflush(out->file) == 0 && std::ferror(out->file) == 0;
}
