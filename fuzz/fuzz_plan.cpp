// The dry run on any list bytes, names and paths in the records, file
// sizes and numbers: it never writes, leaves no file open, keeps every
// line within the screen's width (the scratch paths standing as names
// of DOS's length), prints exactly one verdict line, and ends with an
// exit status of 0 to 4 that is the verdict's.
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
#include "core/conf_number.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "fuzz_scratch.hpp"
#include "hosted/output.hpp"
#include "listing/screen_lines.hpp"
#include "plan/plan_run.hpp"
#include "support/descriptors.hpp"
#include "support/scratch.hpp"

namespace {

struct scratch {
    std::string dir, data, ext, list, out, err;
};

void remove_scratch();

const scratch &scratch_files()
{
    static const scratch files = [] {
        const char *temporary = std::getenv("TMPDIR");
        std::string name =
            std::string(temporary != nullptr ? temporary : "/tmp") + "/vantoris-fuzz-plan-XXXXXX";
        FUZZ_SCRATCH(mkdtemp(&name[0]) != nullptr);
        return scratch{
            name,          name + "/cnames.@@@", name + "/cnames.add", name + "/conflist",
            name + "/out", name + "/err"};
    }();
    static const bool removed_at_exit = std::atexit(remove_scratch) == 0;
    FUZZ_SCRATCH(removed_at_exit);
    return files;
}

void remove_scratch()
{
    const scratch &s = scratch_files();
    for (const std::string *path : {&s.data, &s.ext, &s.list, &s.out, &s.err})
        unlink(path->c_str());
    rmdir(s.dir.c_str());
}

// A conf number as text: small, near the records, or far out.
std::string number_text(input *in, std::int64_t near)
{
    std::uint8_t mode = take(in);
    const char *const odd[] = {"2147483647", "2147483648", "-1",      "x",
                               "",           "7837530",    "7837531", "0099"};
    if (mode >= 240)
        return odd[(mode - 240u) % (sizeof odd / sizeof odd[0])];
    char digits[decimal_size];
    format_conf_number(mode < 200 ? mode % 24 : near + mode % 4, digits);
    return digits;
}

// A size near whole records, some bytes short or over, or none.
std::size_t image_size(input *in, std::size_t whole)
{
    int delta = take(in);
    if (delta < 100)
        return whole;
    if (delta < 180) {
        auto short_by = static_cast<std::size_t>(delta - 100);
        return whole > short_by ? whole - short_by : 0;
    }
    return whole + static_cast<std::size_t>(delta - 180);
}

// Fuzzed bytes at a record's field: names and paths, some all zero so
// that gap confs stand among live ones.
void fill_field(input *in, bytes *image, std::size_t at, std::size_t width)
{
    std::uint8_t mode = take(in);
    for (std::size_t i = 0; i < width && at + i < image->size(); i++)
        (*image)[at + i] = mode < 64 ? '\0' : static_cast<char>(take(in));
}

// Input: record length, record counts and sizes, zero records, the name
// and path fields, template and start; the rest is the list.
struct setup {
    bytes data, ext, list;
    std::string template_text, start_text;
};

setup build_setup(input *in)
{
    setup s;
    std::uint16_t record_length =
        static_cast<std::uint16_t>(take(in) % 2 == 0 ? conf_record_size : 540 + take(in));
    std::size_t data_records = take(in) % 12;
    std::size_t ext_records = take(in) % 12;
    s.data.assign(image_size(in, 2 + data_records * record_length), '\0');
    s.ext.assign(image_size(in, ext_records * ext_record_size), '\0');
    if (s.data.size() >= 1)
        s.data[0] = static_cast<char>(record_length & 0xFF);
    if (s.data.size() >= 2)
        s.data[1] = static_cast<char>(record_length >> 8);
    for (std::size_t r = 0; r < data_records; r++) {
        std::size_t at = 2 + r * record_length;
        fill_field(in, &s.data, at + name_field_offset, name_field_width);
        fill_field(in, &s.data, at + path_field_offset, path_field_width);
        if (take(in) % 4 == 0 && at + record_length <= s.data.size())
            s.data[at + record_length - 1] = '\x01'; // a last byte not zero
    }
    for (std::size_t r = 0; r < ext_records; r++)
        fill_field(in, &s.ext, r * ext_record_size + name_tail_offset, name_tail_width);
    s.template_text = number_text(in, 0);
    s.start_text = number_text(in, static_cast<std::int64_t>(data_records));
    s.list.assign(reinterpret_cast<const char *>(in->data + in->next), in->size - in->next);
    return s;
}

// The output with the scratch paths in the names' place, as long as the
// names of DOS.
std::string with_short_paths(std::string out, const scratch &files)
{
    const std::pair<const std::string *, const char *> names[] = {
        {&files.data, "CNAMES.@@@"}, {&files.ext, "CNAMES.ADD"}, {&files.list, "CONFLIST"}};
    for (const auto &[path, name] : names)
        for (std::size_t at; (at = out.find(*path)) != std::string::npos;)
            out.replace(at, path->size(), name);
    return out;
}

// The words each exit status's verdict starts with.
bool verdict_fits(const std::string &verdict, int exit_status)
{
    auto starts = [&verdict](const char *words) {
        return verdict.compare(0, std::strlen(words), words) == 0;
    };
    switch (exit_status) {
    case 0:
        return starts("verdict: clean: ");
    case 1:
        return starts("verdict: refused: ");
    case 2:
        return starts("verdict: unknown: ");
    case 3:
        return starts("verdict: look first: ") || starts("verdict: overwrites confs ");
    case 4:
        return starts("verdict: stops at conf ");
    default:
        return false;
    }
}

void check_listing(const std::string &out, int exit_status)
{
    int verdicts = 0;
    std::string verdict;
    for (std::size_t at = 0, end; at < out.size(); at = end + 1) {
        end = out.find('\n', at);
        FUZZ_REQUIRE(end != std::string::npos); // every line ends
        FUZZ_REQUIRE(end - at <= screen_width);
        if (out.compare(at, 9, "verdict: ") == 0) {
            verdicts++;
            verdict = out.substr(at, end - at);
            FUZZ_REQUIRE(end + 1 == out.size()); // the last line
        }
    }
    FUZZ_REQUIRE(verdicts == 1);
    FUZZ_REQUIRE(verdict_fits(verdict, exit_status));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    input in = {data, size, 0};
    setup s = build_setup(&in);
    const scratch &files = scratch_files();
    FUZZ_SCRATCH(scratch_written(files.data, s.data) && scratch_written(files.ext, s.ext) &&
                 scratch_written(files.list, s.list));

    std::FILE *out = std::fopen(files.out.c_str(), "w+b");
    std::FILE *err = std::fopen(files.err.c_str(), "w+b");
    FUZZ_SCRATCH(out != nullptr && err != nullptr);
    const char *argv[] = {files.data.c_str(), files.ext.c_str(), files.list.c_str(),
                          s.template_text.c_str(), s.start_text.c_str()};
    std::vector<int> open_before = open_descriptors();
    tool_output output = {out};
    tool_output error = {err};
    int exit_status = plan_exit_status(run_plan(5, argv, &output, &error));
    FUZZ_REQUIRE(open_descriptors() == open_before); // every file closed
    FUZZ_SCRATCH(std::fclose(out) == 0 && std::fclose(err) == 0);

    FUZZ_REQUIRE(exit_status >= 0 && exit_status <= 4);
    FUZZ_REQUIRE(scratch_read(files.err).empty());
    check_listing(with_short_paths(scratch_read(files.out), files), exit_status);
    FUZZ_REQUIRE(scratch_read(files.data) == s.data);
    FUZZ_REQUIRE(scratch_read(files.ext) == s.ext);
    FUZZ_REQUIRE(scratch_read(files.list) == s.list);
    return 0;
}
