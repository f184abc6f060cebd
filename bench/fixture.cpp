// The benchmark's files, and the check of what a run made of them.
//
//   fixture files cnames.@@@ cnames.add
//       five confs (0 to 4), record length 548, conf n's path C:\CONFS\n;
//       every byte the tool carries over is set, and so is the name tail
//       field, so a conf that keeps a stale byte shows.
//   fixture list conflist count
//       count names of 5 to 40 bytes (uniformly), DOS lines (CR LF),
//       built from words the way operators name confs.
//   fixture check cnames.@@@ cnames.add conflist templateconf startconf count [output]
//       after a run over the whole list: both files end after the last
//       new conf, confs 0 to 4 are untouched, and the first, middle and
//       last new confs equal the template with name, path and name tail
//       put in; with output, the progress output is exactly the banner
//       line and every new number followed by a space. The banner's
//       version is the tree's own (CMakeLists.txt), any digits and dots
//       here, so that bench/instructions checks an older tree's run too.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records.hpp"

namespace {

constexpr std::int64_t fixture_confs = 5;
const char banner_name[] = "VANTORIS ";

// Conf n of the pristine files.
void fixture_records(std::int64_t n, unsigned char conf[conf_size],
                     unsigned char extension[ext_size])
{
    // The remainder keeps every byte within 0x41 to 0x7D, so none is zero, and n shifts the
    // pattern so that neighbouring confs differ in every byte filled here. Byte 10 of conf 2 is
    // 0x41 + 72 % 61 = 0x4C.
    for (std::size_t i = 0; i < conf_size; i++)
        conf[i] = static_cast<unsigned char>(0x41 + (i * 7 + static_cast<std::size_t>(n)) % 61);
    // Extension bytes stay within 0x80 to 0xFE: never zero, and never a value that the conf
    // record's pattern gives. A name tail that was not cleared therefore stands out against the
    // zeros expected there.
    for (std::size_t i = 0; i < ext_size; i++)
        extension[i] =
            static_cast<unsigned char>(0x80 + (i * 5 + static_cast<std::size_t>(n)) % 127);
    // snprintf writes only up to its NUL, so the whole field is cleared first. C:\CONFS\3 takes 10
    // bytes and the other 22 must be zero, not pattern bytes.
    std::memset(conf + path_offset, 0, path_width);
    std::snprintf(reinterpret_cast<char *>(conf + path_offset), path_width, "C:\\CONFS\\%d",
                  static_cast<int>(n));
}

int make_files(const char *data_path, const char *ext_path)
{
    std::FILE *data = std::fopen(data_path, "wb");
    std::FILE *ext = std::fopen(ext_path, "wb");
    if (data == nullptr || ext == nullptr)
        return 1;
    // The record length goes out low byte first whatever the host's byte order: 548 is 0x224,
    // stored as 0x24, 0x02.
    const unsigned char word[2] = {conf_size & 0xFF, conf_size >> 8};
    std::fwrite(word, 1, 2, data);
    for (std::int64_t n = 0; n < fixture_confs; n++) {
        unsigned char conf[conf_size];
        unsigned char extension[ext_size];
        fixture_records(n, conf, extension);
        std::fwrite(conf, 1, conf_size, data);
        std::fwrite(extension, 1, ext_size, ext);
    }
    // The single | makes both closes run even when the first fails. Closing flushes the buffered
    // records, so a write that fails only then still gives status 1.
    return (std::fclose(data) | std::fclose(ext)) == 0 ? 0 : 1;
}

// Advances the caller's state by a fixed step and returns a mixed copy of it. The arithmetic wraps
// modulo 2^64, so one seed gives the same sequence on every machine.
std::uint64_t next_random(std::uint64_t *state)
{
    std::uint64_t z = (*state += 0x9E3779B97F4A7C15u); // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// No word may hold a space: make_name counts on a space coming only from its own separator. Adding
// or reordering words changes the names drawn from the same seed.
const char *const words[] = {
    "Amiga",    "Atari",    "ST",          "Commodore",   "64",       "Users",    "Club",
    "Sinclair", "Spectrum", "Programming", "Languages",   "Tools",    "Pascal",   "Assembler",
    "BASIC",    "C",        "Modems",      "Comms",       "Hardware", "Software", "Games",
    "Music",    "MIDI",     "Graphics",    "Ray-tracing", "For",      "Sale",     "Wanted",
    "General",  "Chat",     "Local",       "Echo",        "Net",      "Mail",     "Files",
    "Help",     "Desk",     "News",        "Sysops",      "Ham",      "Radio",    "Sci-Fi",
    "Books",    "Cars",     "Cooking",     "Jobs",        "Politics", "Sports",   "Movies",
    "OS/2",     "DOS",      "Windows",     "Utilities",   "Uploads",  "Q&A",      "Beginners",
    "Experts",  "Archive",  "'89",         "North",       "South",    "and",      "the",
};
constexpr std::size_t word_count = sizeof words / sizeof words[0];

// A name of exactly length bytes: words joined by spaces, cut to fit,
// never starting or ending with a space.
void make_name(std::uint64_t *random, char *name, std::size_t length)
{
    std::size_t at = 0;
    // The last word is cut where the name is full: Amiga and Club at length 9 give "Amiga Clu".
    while (at < length) {
        if (at > 0)
            name[at++] = ' ';
        const char *word = words[next_random(random) % word_count];
        for (; *word != '\0' && at < length; word++)
            name[at++] = *word;
    }
    // A separator can land on the last byte, leaving no room for the word after it: Amiga at
    // length 6 ends in a space and becomes "AmigaX". Without this, trimming would shorten the name
    // and the check would expect the wrong bytes. length must be at least 1.
    if (name[length - 1] == ' ')
        name[length - 1] = 'X';
}

int make_list(const char *path, std::int64_t count)
{
    static char buffer[1 << 16];
    std::FILE *list = std::fopen(path, "wb");
    if (list == nullptr)
        return 1;
    // setvbuf has to come before the first write to the stream, and the buffer has to live until
    // fclose.
    std::setvbuf(list, buffer, _IOFBF, sizeof buffer);
    // The fixed seed makes the list repeatable, and a shorter list is the beginning of a longer
    // one.
    std::uint64_t random = 0x5EED;
    for (std::int64_t i = 0; i < count; i++) {
        char name[64];
        // The remainder is 0 to 35, so lengths run from 5 to 40. With CR and LF at most 42 of the
        // 64 bytes are used, and no NUL is needed since the length is passed to fwrite.
        std::size_t length = 5 + next_random(&random) % 36;
        make_name(&random, name, length);
        name[length] = '\r';
        name[length + 1] = '\n';
        std::fwrite(name, 1, length + 2, list);
    }
    return std::fclose(list) == 0 ? 0 : 1;
}

// Returns false every time, so that a check can report and fail in one expression. A negative conf
// means that the message concerns a whole file, not one conf.
bool fail(const char *what, std::int64_t conf)
{
    if (conf < 0)
        std::fprintf(stderr, "check: %s\n", what);
    else
        std::fprintf(stderr, "check: conf %lld: %s\n", static_cast<long long>(conf), what);
    return false;
}

// Line index of the list, CR LF removed.
bool list_line(const char *path, std::int64_t index, char *line, std::size_t *length)
{
    static char buffer[1 << 16];
    std::FILE *list = std::fopen(path, "rb");
    if (list == nullptr)
        return false;
    std::setvbuf(list, buffer, _IOFBF, sizeof buffer);
    // Lines have no fixed length, so each call reads from the start and passes index line feeds.
    // Data that ends before that gives false, with *length left unset.
    for (std::int64_t i = 0; i < index; i++)
        for (int c = std::getc(list); c != '\n'; c = std::getc(list))
            if (c == EOF)
                return std::fclose(list), false;
    *length = 0;
    // The limit of 100 is the size of the name array in check_conf; raise the two together. A last
    // line without a line feed is accepted too.
    for (int c = std::getc(list); c != '\n' && c != EOF && *length < 100; c = std::getc(list))
        line[(*length)++] = static_cast<char>(c);
    std::fclose(list);
    if (*length > 0 && line[*length - 1] == '\r')
        (*length)--;
    return *length > 0;
}

// The records conf n made from the template with this name should have.
void expected_records(std::int64_t template_conf, std::int64_t n, const char *name,
                      std::size_t length, unsigned char conf[conf_size],
                      unsigned char extension[ext_size])
{
    // Starting from the template's own pattern makes every byte outside the replaced fields count
    // as one to be carried over. The template must be one of confs 0 to 4, as make_files wrote no
    // others.
    fixture_records(template_conf, conf, extension);
    put_name(conf, extension, name, length);
    std::memset(conf + path_offset, 0, path_width);
    std::snprintf(reinterpret_cast<char *>(conf + path_offset), path_width, "C:\\CONFS\\%lld",
                  static_cast<long long>(n));
}

// Names the first field of the record that differs.
const char *differing_field(const unsigned char *got, const unsigned char *want, bool is_ext)
{
    // Takes both kinds of record, and is_ext picks the length and the field bounds. Equal records
    // give nullptr.
    for (std::size_t i = 0; i < (is_ext ? ext_size : conf_size); i++) {
        if (got[i] == want[i])
            continue;
        if (is_ext)
            return i >= tail_offset ? "name tail field differs" : "extension record byte differs";
        // Byte 13, the NUL behind the 13 name bytes, still belongs to the name field, hence <=.
        // The path field is bytes 27 to 58.
        if (i <= name_head)
            return "name field differs";
        if (i >= path_offset && i < path_offset + path_width)
            return "path field differs";
        return "conf record byte outside the fields differs";
    }
    return nullptr;
}

bool check_conf(int data, int ext, const char *list, std::int64_t template_conf, std::int64_t start,
                std::int64_t index)
{
    char name[100];
    std::size_t length;
    // index counts lines of the list, n counts confs: with start 5, index 2 is conf 7, at 2 + 7 *
    // 548 = 3838 in the data file and 7 * 256 = 1792 in the extension file.
    std::int64_t n = start + index;
    if (!list_line(list, index, name, &length))
        return fail("list line missing", n);
    unsigned char want_conf[conf_size], want_ext[ext_size];
    unsigned char got_conf[conf_size], got_ext[ext_size];
    expected_records(template_conf, n, name, length, want_conf, want_ext);
    off_t data_at = static_cast<off_t>(data_header + static_cast<std::uint64_t>(n) * conf_size);
    off_t ext_at = static_cast<off_t>(static_cast<std::uint64_t>(n) * ext_size);
    if (pread(data, got_conf, conf_size, data_at) != static_cast<ssize_t>(conf_size) ||
        pread(ext, got_ext, ext_size, ext_at) != static_cast<ssize_t>(ext_size))
        return fail("records cannot be read", n);
    const char *field = differing_field(got_conf, want_conf, false);
    // The extension record is compared only when the conf record matches, so one conf yields at
    // most one message.
    if (field == nullptr)
        field = differing_field(got_ext, want_ext, true);
    return field == nullptr || fail(field, n);
}

bool check_size(int handle, std::uint64_t size, const char *what)
{
    struct stat st;
    // The size must match exactly, so extra bytes behind the last record fail as well as missing
    // ones.
    return (fstat(handle, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == size) ||
           fail(what, -1);
}

bool check_untouched(int data, int ext)
{
    // check_run calls this after both size checks, so with start + count at least 5 these records
    // lie within the files.
    for (std::int64_t n = 0; n < fixture_confs; n++) {
        unsigned char want_conf[conf_size], want_ext[ext_size];
        unsigned char got_conf[conf_size], got_ext[ext_size];
        fixture_records(n, want_conf, want_ext);
        pread(data, got_conf, conf_size, static_cast<off_t>(data_header + n * conf_size));
        pread(ext, got_ext, ext_size, static_cast<off_t>(n * ext_size));
        if (std::memcmp(got_conf, want_conf, conf_size) != 0 ||
            std::memcmp(got_ext, want_ext, ext_size) != 0)
            return fail("an existing conf was changed", n);
    }
    return true;
}

bool check_output(const char *path, std::int64_t start, std::int64_t count)
{
    static char buffer[1 << 16];
    std::FILE *out = std::fopen(path, "rb");
    if (out == nullptr)
        return fail("no progress output", -1);
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    bool same = true;
    for (const char *c = banner_name; *c != '\0' && same; c++)
        same = std::getc(out) == *c;
    int digits = 0;
    int c = std::getc(out);
    for (; same && (std::isdigit(c) || c == '.'); c = std::getc(out))
        digits += std::isdigit(c) != 0;
    same = same && digits > 0 && c == '\n';
    for (std::int64_t n = start; n < start + count && same; n++) {
        char text[24];
        int length = std::snprintf(text, sizeof text, "%lld ", static_cast<long long>(n));
        for (int i = 0; i < length && same; i++)
            same = std::getc(out) == text[i];
    }
    same = same && std::getc(out) == EOF;
    std::fclose(out);
    return same || fail("progress output differs", -1);
}

int check_run(char **argv, int argc)
{
    int data = open(argv[2], O_RDONLY);
    int ext = open(argv[3], O_RDONLY);
    std::int64_t template_conf = std::atoll(argv[5]);
    std::int64_t start = std::atoll(argv[6]);
    std::int64_t count = std::atoll(argv[7]);
    if (data < 0 || ext < 0)
        return fail("conf files missing", -1), 1;
    // One past the last new conf, and so the number of records each file should hold: start 5 and
    // count 3 give 8, sizes 2 + 8 * 548 = 4386 and 8 * 256 = 2048.
    std::uint64_t end = static_cast<std::uint64_t>(start + count);
    // The && chain stops at the first failure, so later checks run only on files of the right
    // size.
    bool ok = check_size(data, data_header + end * conf_size, "conf data file size differs") &&
              check_size(ext, end * ext_size, "conf extension file size differs") &&
              check_untouched(data, ext);
    const std::int64_t spots[] = {0, count / 2, count - 1};
    for (std::int64_t index : spots)
        ok = ok && check_conf(data, ext, argv[4], template_conf, start, index);
    if (argc == 9)
        ok = ok && check_output(argv[8], start, count);
    return ok ? 0 : 1;
}

} // namespace

// Exit status 0 means success, 1 a failed command or check, 2 a wrong command line. argc is tested
// first, so argv[1] is there to compare.
int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "files") == 0)
        return make_files(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "list") == 0)
        return make_list(argv[2], std::atoll(argv[3]));
    if ((argc == 8 || argc == 9) && std::strcmp(argv[1], "check") == 0)
        return check_run(argv, argc);
    std::fputs("usage: fixture files|list|check ...\n", stderr);
    return 2;
}
