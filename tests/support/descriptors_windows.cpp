// The tool's handles on Windows are the C runtime's descriptors.
#include "support/descriptors.hpp"

#include <cstdint>
#include <cstdlib>
#include <io.h>

namespace {

// Asking after a descriptor that is not open is no error here.
void ignore_invalid_parameter(const wchar_t *, const wchar_t *, const wchar_t *, unsigned int,
                              std::uintptr_t)
{
}

} // namespace

std::vector<int> open_descriptors()
{
    _invalid_parameter_handler before = _set_invalid_parameter_handler(ignore_invalid_parameter);
    std::vector<int> open;
    for (int descriptor = 0; descriptor < 1024; descriptor++)
        if (_get_osfhandle(descriptor) != -1)
            open.push_back(descriptor);
    _set_invalid_parameter_handler(before);
    return open;
}

// Windows has none. Under wine /dev/fd is there, but it is the table of
// wine's own Unix process, where the C runtime's descriptor number names
// some other file, or a pipe that a read waits on for ever.
std::string descriptor_path(int, std::string *why)
{
    *why = "Windows has no path for a descriptor";
    return "";
}
