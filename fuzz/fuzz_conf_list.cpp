// The conf list reader on any bytes: every name it hands over is a clean,
// non-empty name, and the whole sequence equals the naive reader's.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "conffiles/conf_list.hpp"
#include "fuzz_check.hpp"
#include "reference_list.hpp"
#include "text/trim.hpp"

namespace {

// One scratch file for the whole fuzzing process, refilled per input.
int list_file(const std::uint8_t *data, std::size_t size)
{
    static std::FILE *file = std::tmpfile();
    FUZZ_SCRATCH(file != nullptr);
    int handle = fileno(file);
    FUZZ_SCRATCH(ftruncate(handle, 0) == 0);
    FUZZ_SCRATCH(pwrite(handle, data, size, 0) == static_cast<ssize_t>(size));
    FUZZ_SCRATCH(lseek(handle, 0, SEEK_SET) == 0);
    return handle;
}

void check_clean(const conf_name &name)
{
    std::size_t kept = std::strlen(name.text);
    FUZZ_REQUIRE(kept > 0);
    FUZZ_REQUIRE(kept <= conf_name_kept);
    for (std::size_t i = 0; i < kept; i++) {
        unsigned char byte = static_cast<unsigned char>(name.text[i]);
        FUZZ_REQUIRE(byte != '\n' && byte != '\r' && byte != 0x1A);
    }
    FUZZ_REQUIRE(!is_space_byte(static_cast<unsigned char>(name.text[0])));
    // A longer name's first 60 bytes may end inside the name, at a space.
    if (kept < conf_name_kept)
        FUZZ_REQUIRE(!is_space_byte(static_cast<unsigned char>(name.text[kept - 1])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    conf_list list;
    conf_name name;
    std::vector<std::string> expected = reference_conf_names(data, size);
    std::size_t count = 0;

    conf_list_start(&list, list_file(data, size));
    for (;;) {
        list_status got = read_conf_name(&list, &name);
        if (got == list_status::end)
            break;
        FUZZ_REQUIRE(got == list_status::name); // a regular file never fails
        check_clean(name);
        FUZZ_REQUIRE(count < expected.size());
        FUZZ_REQUIRE(expected[count] == name.text);
        count++;
    }
    FUZZ_REQUIRE(count == expected.size());
    FUZZ_REQUIRE(read_conf_name(&list, &name) == list_status::end); // and stays ended
    return 0;
}
