// A whole run in-process on real files built from the input. Whatever the
// input: no crash, no descriptor left open; a run that made no conf
// leaves both files byte for byte as they were; any run changes no byte
// outside the records of the confs it reported, and every conf it
// reported is the template as loaded with its name and path.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conffiles/conf_data_file.hpp"
#include "conffiles/conf_ext_file.hpp"
#include "conffiles/conf_list.hpp"
#include "core/conf_number.hpp"
#include "core/messages.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "fuzz_scratch.hpp"
#include "hosted/output.hpp"
#include "reference_list.hpp"
#include "reference_path.hpp"
#include "support/descriptors.hpp"
#include "support/progress.hpp"
#include "support/scratch.hpp"
#include "vantoris/run.hpp"

namespace {

constexpr std::int64_t not_a_number = INT64_MAX; // refused: no number, or outside 32 bits
const std::string banner = std::string(banner_line) + "\n";

// Numbers as text with their value by the number rule; none of them puts
// a record near 4 GiB, so every file stays small.
struct number_text {
    const char *text;
    std::int64_t value;
};
const number_text odd_numbers[] = {
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", not_a_number},
    {"-2147483649", not_a_number},
    {"99999999999999999999", not_a_number},
    {"7837531", 7837531},
    {"16777215", 16777215},
    {"16777216", 16777216},
    {" \t+3", 3},
    {"4 \t", 4},
    {"-0", 0},
    {"0x1F", not_a_number},
    {"", not_a_number},
    {"abc", not_a_number},
    {"- 5", not_a_number},
    {"007", 7},
    {"12abc", not_a_number},
};
constexpr std::size_t odd_count = sizeof odd_numbers / sizeof odd_numbers[0];

// One run's files and arguments, as built from the input.
struct setup {
    std::uint16_t record_length;
    bytes data, ext, list;
    std::string template_text, start_text;
    std::int64_t template_conf, start;
    std::string data_path, ext_path, list_path;
};

struct scratch {
    std::string dir, data, ext, list, missing, folder;
};

scratch make_scratch()
{
    const char *temporary = std::getenv("TMPDIR");
    std::string name =
        std::string(temporary != nullptr ? temporary : "/tmp") + "/vantoris-fuzz-XXXXXX";
    FUZZ_SCRATCH(mkdtemp(&name[0]) != nullptr);
    scratch s;
    s.dir = name;
    s.data = s.dir + "/cnames.@@@";
    s.ext = s.dir + "/cnames.add";
    s.list = s.dir + "/conflist";
    s.missing = s.dir + "/missing";
    s.folder = s.dir + "/folder";
    FUZZ_SCRATCH(mkdir(s.folder.c_str(), 0700) == 0);
    return s;
}

void remove_scratch();

const scratch &scratch_files()
{
    static const scratch files = make_scratch();
    // Registered once files exists, so it runs before files is destroyed.
    static const bool removed_at_exit = std::atexit(remove_scratch) == 0;
    FUZZ_SCRATCH(removed_at_exit);
    return files;
}

void remove_scratch()
{
    const scratch &s = scratch_files();
    unlink(s.data.c_str());
    unlink(s.ext.c_str());
    unlink(s.list.c_str());
    rmdir(s.folder.c_str());
    rmdir(s.dir.c_str());
}

// A size near whole records, some bytes short or over.
std::size_t image_size(input *in, std::size_t whole)
{
    int delta = take(in);
    if (delta < 128)
        return whole > static_cast<std::size_t>(delta) ? whole - static_cast<std::size_t>(delta)
                                                       : 0;
    return whole + static_cast<std::size_t>(delta - 128);
}

void choose_number(input *in, std::string *text, std::int64_t *value, std::int64_t near)
{
    std::uint8_t mode = take(in);
    if (mode >= 240) {
        const number_text &odd = odd_numbers[(mode - 240u) % odd_count];
        *text = odd.text;
        *value = odd.value;
        return;
    }
    *value = mode < 180 || near == not_a_number ? mode % 64 - 2 : near + mode % 3;
    char digits[decimal_size];
    format_conf_number(*value, digits);
    *text = digits;
}

setup build_setup(input *in)
{
    const scratch &files = scratch_files();
    setup s;
    std::uint8_t broken = take(in) % 8;
    std::uint8_t low = take(in);
    s.record_length = static_cast<std::uint16_t>((low | take(in) << 8) % 4096);

    std::size_t data_records = take(in) % 8;
    s.data.resize(image_size(in, 2 + data_records * s.record_length));
    std::size_t ext_records = take(in) % 8;
    s.ext.resize(image_size(in, ext_records * ext_record_size));
    std::uint8_t seed = take(in);
    for (std::size_t i = 0; i < s.data.size(); i++)
        s.data[i] = static_cast<char>(seed + i * 7 + (i >> 8));
    for (std::size_t i = 0; i < s.ext.size(); i++)
        s.ext[i] = static_cast<char>(seed + i * 13 + (i >> 8));
    if (s.data.size() >= 2) {
        s.data[0] = static_cast<char>(s.record_length & 0xFF);
        s.data[1] = static_cast<char>(s.record_length >> 8);
    }
    // Every record's path field gets the same fuzzed 32 bytes.
    char path_field[path_field_width];
    for (char &c : path_field)
        c = static_cast<char>(take(in));
    for (std::size_t r = 0; r < data_records && s.record_length >= conf_record_size; r++) {
        std::size_t at = 2 + r * s.record_length + path_field_offset;
        if (at + path_field_width <= s.data.size())
            std::memcpy(&s.data[at], path_field, path_field_width);
    }

    choose_number(in, &s.template_text, &s.template_conf, 0);
    choose_number(in, &s.start_text, &s.start, s.template_conf);
    s.list.assign(reinterpret_cast<const char *>(in->data + in->next), in->size - in->next);

    s.data_path = broken == 5 ? files.missing : files.data;
    s.ext_path = broken == 6 ? files.folder : files.ext;
    s.list_path = broken == 7 ? files.missing : files.list;
    return s;
}

std::uint64_t data_position(const setup &s, std::int64_t conf)
{
    return 2 + static_cast<std::uint64_t>(conf) * s.record_length;
}

std::uint64_t ext_position(std::int64_t conf)
{
    return static_cast<std::uint64_t>(conf) * ext_record_size;
}

// Every byte outside the records at first, first + step, ... (count of
// them, size bytes each) is as before, or a zero in a gap the file grew
// over; the file never shrinks and grows no further than the last record.
void check_outside(const bytes &before, const bytes &after, std::uint64_t first, std::uint64_t step,
                   std::size_t count, std::size_t size)
{
    std::uint64_t last_end = first + (count - 1) * step + size;
    FUZZ_REQUIRE(after.size() >= before.size());
    FUZZ_REQUIRE(after.size() == (before.size() > last_end ? before.size() : last_end));
    for (std::uint64_t p = 0; p < after.size(); p++) {
        if (p >= first && p < last_end && (p - first) % step < size)
            continue;
        FUZZ_REQUIRE(after[p] == (p < before.size() ? before[p] : '\0'));
    }
}

// Conf n's records: the template's, but for the name, split between the
// name field and the name tail field, and the path, prefix and number.
void check_conf(const setup &s, const bytes &data, const bytes &ext, std::int64_t conf,
                const std::string &name)
{
    bytes loaded = s.data.substr(data_position(s, s.template_conf), conf_record_size);
    bytes loaded_ext = s.ext.substr(ext_position(s.template_conf), ext_record_size);
    FUZZ_REQUIRE(loaded.size() == conf_record_size && loaded_ext.size() == ext_record_size);
    bytes record = data.substr(data_position(s, conf), conf_record_size);
    bytes ext_record = ext.substr(ext_position(conf), ext_record_size);

    char number[decimal_size];
    format_conf_number(conf, number);
    bytes expected = loaded;
    bytes padded = name + bytes(conf_name_kept, '\0');
    expected.replace(name_field_offset, name_field_width, padded.substr(0, 13) + '\0');
    bytes path = reference_path_prefix(loaded.data() + path_field_offset, path_field_width) +
                 number + bytes(path_field_width, '\0');
    expected.replace(path_field_offset, path_field_width, path.substr(0, path_field_width));
    FUZZ_REQUIRE(record == expected);

    bytes expected_ext = loaded_ext;
    expected_ext.replace(name_tail_offset, name_tail_width, padded.substr(13, 47) + '\0');
    FUZZ_REQUIRE(ext_record == expected_ext);
}

void check_run(const setup &s, const std::string &out, run_status status)
{
    bytes data = scratch_read(scratch_files().data);
    bytes ext = scratch_read(scratch_files().ext);
    FUZZ_REQUIRE(out.compare(0, banner.size(), banner) == 0);
    std::string rest;
    std::vector<std::int64_t> confs = reported_confs(out, banner, &rest);

    std::vector<std::string> names =
        reference_conf_names(reinterpret_cast<const unsigned char *>(s.list.data()), s.list.size());
    FUZZ_REQUIRE(confs.size() <= names.size());
    // A number that is refused stops the run before its first conf.
    FUZZ_REQUIRE(confs.empty() || (s.template_conf != not_a_number && s.start != not_a_number));
    if (status == run_status::done) {
        FUZZ_REQUIRE(rest.empty() && confs.size() == names.size());
    } else if (!confs.empty()) {
        // On real files the only stop after a write is a conf that cannot be made.
        char number[decimal_size];
        format_conf_number(s.start + static_cast<std::int64_t>(confs.size()), number);
        FUZZ_REQUIRE(rest == std::string("Unable to make conf ") + number);
    } else {
        FUZZ_REQUIRE(!rest.empty()); // a refusal says why
    }
    if (confs.empty()) {
        FUZZ_REQUIRE(data == s.data && ext == s.ext);
        return;
    }
    for (std::size_t i = 0; i < confs.size(); i++) {
        FUZZ_REQUIRE(confs[i] == s.start + static_cast<std::int64_t>(i));
        check_conf(s, data, ext, confs[i], names[i]);
    }
    check_outside(s.data, data, data_position(s, s.start), s.record_length, confs.size(),
                  conf_record_size);
    check_outside(s.ext, ext, ext_position(s.start), ext_record_size, confs.size(),
                  ext_record_size);
}

std::string output_of(std::FILE *out)
{
    std::string text;
    char block[4096];
    FUZZ_REQUIRE(std::fflush(out) == 0 && std::fseek(out, 0, SEEK_SET) == 0);
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, out)) != 0;)
        text.append(block, got);
    return text;
}

} // namespace

// Input: broken file, record length (2 bytes), data records and size,
// extension records and size, pattern seed, 32 bytes of path field,
// template and start number choices; the rest is the conf list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static std::FILE *out = std::tmpfile();
    FUZZ_SCRATCH(out != nullptr);

    input in = {data, size, 0};
    setup s = build_setup(&in);
    const scratch &files = scratch_files();
    FUZZ_SCRATCH(scratch_written(files.data, s.data) && scratch_written(files.ext, s.ext) &&
                 scratch_written(files.list, s.list));

    FUZZ_SCRATCH(std::fseek(out, 0, SEEK_SET) == 0 && ftruncate(fileno(out), 0) == 0);
    const char *argv[] = {s.data_path.c_str(), s.ext_path.c_str(), s.list_path.c_str(),
                          s.template_text.c_str(), s.start_text.c_str()};
    // Compared around each run, not against the first run's: between runs
    // libFuzzer opens pipes of its own (to the symbolizer, when it names a
    // new function).
    std::vector<int> open_before = open_descriptors();
    tool_output output = {out};
    run_status status = run_vantoris(5, argv, &output);
    FUZZ_REQUIRE(open_descriptors() == open_before); // every file closed

    check_run(s, output_of(out), status);
    return 0;
}
