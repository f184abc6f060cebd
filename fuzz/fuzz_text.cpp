// split_path, the trim and the leading whitespace count on any bytes.
// Every buffer is a heap block of exactly its size, so AddressSanitizer
// catches a byte out of bounds.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "text/split_path.hpp"
#include "text/trim.hpp"

namespace {

constexpr char untouched = '\x7E';

struct part {
    std::size_t longest;
    std::vector<char> buffer; // longest + 1 bytes
};

// Splits path with the outputs chosen by mask (bit i: part i passed).
void split_into(const std::vector<char> &path, part parts[4], unsigned mask)
{
    char *out[4];
    for (int i = 0; i < 4; i++) {
        parts[i].buffer.assign(parts[i].longest + 1, untouched);
        out[i] = (mask >> i & 1) != 0 ? parts[i].buffer.data() : nullptr;
    }
    std::vector<char> copy = path;
    split_path(copy.data(), out[0], out[1], out[2], out[3]);
    FUZZ_REQUIRE(copy == path); // the path is only read
}

// Each part is a NUL-terminated text of at most its longest length, and
// the bytes behind its NUL are as they were.
std::string text_of(const part &p)
{
    const char *end =
        static_cast<const char *>(std::memchr(p.buffer.data(), '\0', p.buffer.size()));
    FUZZ_REQUIRE(end != nullptr);
    for (const char *c = end + 1; c < p.buffer.data() + p.buffer.size(); c++)
        FUZZ_REQUIRE(*c == untouched);
    return std::string(p.buffer.data(), end);
}

void check_split(const std::vector<char> &path, unsigned mask)
{
    part all[4] = {{drive_max, {}}, {directory_max, {}}, {file_name_max, {}}, {extension_max, {}}};
    part some[4] = {{drive_max, {}}, {directory_max, {}}, {file_name_max, {}}, {extension_max, {}}};
    split_into(path, all, 0xF);
    split_into(path, some, mask);

    std::string joined;
    bool cut = false;
    for (int i = 0; i < 4; i++) {
        std::string text = text_of(all[i]);
        joined += text;
        // A drive is two bytes or none and is never cut.
        cut = cut || (i > 0 && text.size() == all[i].longest);
        if ((mask >> i & 1) != 0)
            FUZZ_REQUIRE(text_of(some[i]) == text); // skipping one output changes no other
        else
            FUZZ_REQUIRE(some[i].buffer == std::vector<char>(all[i].longest + 1, untouched));
    }

    const char *rest = path.data();
    while (*rest == ' ')
        rest++;
    std::string working(rest, strnlen(rest, split_path_window));
    std::string drive = text_of(all[0]);
    FUZZ_REQUIRE(drive.empty() || (drive.size() == 2 && drive[1] == ':' && working[1] == ':'));
    if (working.size() < split_path_window && !cut)
        FUZZ_REQUIRE(joined == working);
}

bool is_space(char c)
{
    return is_space_byte(static_cast<unsigned char>(c));
}

// The trim and the leading whitespace count against their definitions,
// each in a buffer of exactly the string's size.
void check_trims(const std::string &text)
{
    std::size_t right = text.size();
    while (right > 0 && is_space(text[right - 1]))
        right--;
    std::size_t left = 0;
    while (left < text.size() && is_space(text[left]))
        left++;

    std::vector<char> buffer(text.c_str(), text.c_str() + text.size() + 1);
    FUZZ_REQUIRE(rtrim(buffer.data()) == buffer.data());
    FUZZ_REQUIRE(std::string(buffer.data()) == text.substr(0, right));
    for (std::size_t i = 0; i < text.size(); i++) // rtrim writes its one NUL only
        FUZZ_REQUIRE(i == right || buffer[i] == text[i]);

    std::vector<unsigned char> bytes(text.begin(), text.end()); // no NUL after them
    FUZZ_REQUIRE(leading_space_length(bytes.data(), bytes.size()) == left);
}

} // namespace

// The first byte chooses which outputs split_path is given; the rest,
// up to its first NUL, is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));
    std::vector<char> path(text.c_str(), text.c_str() + text.size() + 1);

    check_split(path, data[0] & 0xFu);
    check_trims(text);
    return 0;
}
