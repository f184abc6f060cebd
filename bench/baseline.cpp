// The benchmark's lower bound: only the work that making the confs
// cannot do without. It reads the list in large blocks and, for each
// line, puts the name and the path into the template's two records and
// writes them with one 548-byte and one 256-byte positioned write. No
// checks, no progress output and no trimming: the benchmark's lists hold
// no blank lines and no names with surrounding whitespace.
//
// usage: baseline cnames.@@@ cnames.add conflist templateconf startconf
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "records.hpp"

namespace {

constexpr std::size_t block_size = 64 * 1024;
constexpr std::size_t line_max = 128; // longer lines are cut, never split

struct baseline_state {
    int data;
    int ext;
    std::uint64_t record_length;
    std::int64_t next;
    unsigned char conf[conf_size];
    unsigned char extension[ext_size];
    char prefix[path_width + 1]; // template path up to its last backslash
    std::size_t prefix_length;
};

void load_template(baseline_state *s, std::uint64_t conf)
{
    unsigned char word[data_header];
    pread(s->data, word, data_header, 0);
    s->record_length = word[0] | (word[1] << 8);
    pread(s->data, s->conf, conf_size, static_cast<off_t>(data_header + conf * s->record_length));
    pread(s->ext, s->extension, ext_size, static_cast<off_t>(conf * ext_size));
    s->prefix_length = 0;
    for (std::size_t i = 0; i < path_width && s->conf[path_offset + i] != 0; i++)
        if (s->conf[path_offset + i] == '\\')
            s->prefix_length = i + 1;
    std::memcpy(s->prefix, s->conf + path_offset, s->prefix_length);
}

std::size_t put_number(char *out, std::int64_t n)
{
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (std::size_t i = 0; i < count; i++)
        out[i] = digits[count - 1 - i];
    return count;
}

void make_conf(baseline_state *s, const char *name, std::size_t length)
{
    put_name(s->conf, s->extension, name, length);

    char path[path_width + 24];
    std::memcpy(path, s->prefix, s->prefix_length);
    std::size_t path_length = s->prefix_length + put_number(path + s->prefix_length, s->next);
    std::memset(s->conf + path_offset, 0, path_width);
    std::memcpy(s->conf + path_offset, path, path_length < path_width ? path_length : path_width);

    std::uint64_t n = static_cast<std::uint64_t>(s->next++);
    pwrite(s->data, s->conf, conf_size, static_cast<off_t>(data_header + n * s->record_length));
    pwrite(s->ext, s->extension, ext_size, static_cast<off_t>(n * ext_size));
}

// Makes a conf of every complete line in buffer; gives the bytes used.
std::size_t take_lines(baseline_state *s, const char *buffer, std::size_t size)
{
    std::size_t start = 0;
    for (;;) {
        const void *found = std::memchr(buffer + start, '\n', size - start);
        if (found == nullptr)
            return start;
        std::size_t end = static_cast<std::size_t>(static_cast<const char *>(found) - buffer);
        std::size_t length = end - start;
        if (length > 0 && buffer[end - 1] == '\r')
            length--;
        if (length > 0)
            make_conf(s, buffer + start, length);
        start = end + 1;
    }
}

void read_list(baseline_state *s, int list)
{
    static char buffer[line_max + block_size];
    std::size_t held = 0;
    for (;;) {
        ssize_t got = read(list, buffer + held, block_size);
        if (got <= 0)
            break;
        held += static_cast<std::size_t>(got);
        std::size_t used = take_lines(s, buffer, held);
        held -= used;
        if (held > line_max)
            held = line_max;
        std::memmove(buffer, buffer + used, held);
    }
    if (held > 0)
        make_conf(s, buffer, buffer[held - 1] == '\r' ? held - 1 : held);
}

} // namespace

int main(int argc, char **argv)
{
    static baseline_state state;
    if (argc != 6)
        return 2;
    state.data = open(argv[1], O_RDWR);
    state.ext = open(argv[2], O_RDWR);
    int list = open(argv[3], O_RDONLY);
    load_template(&state, std::strtoull(argv[4], nullptr, 10));
    state.next = std::strtoll(argv[5], nullptr, 10);
    read_list(&state, list);
    return 0;
}
