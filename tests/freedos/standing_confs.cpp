/*
 * Checks what a stopped run left on disk, byte by byte. The printed output is taken apart into
 * conf numbers, the native tool is run on a scratch copy of the starting files with a given count
 * of names, and the two results are compared outside the records of a batch that may be half
 * written. Where nothing should have been written, plain equality is enough.
 */
#include "freedos/standing_confs.hpp"

#include <cstdio>

#include "core/messages.hpp"
#include "freedos/freedos_paths.hpp"
#include "support/dos_reference.hpp"

namespace {

// The bytes of a and b differ only in [skip_from, skip_to), where a
// may also end; what differs first, else empty.
std::string difference(const bytes &a, const bytes &b, std::uint64_t skip_from,
                       std::uint64_t skip_to)
{
    std::uint64_t end = std::max(a.size(), b.size());
    for (std::uint64_t i = 0; i < end; i++) {
        // The skip comes before the size check, so a file that ends inside the range still passes:
        // sizes 100 and 120 with a skip from 100 to 120 differ in nothing if the first 100 bytes
        // match.
        if (i >= skip_from && i < skip_to)
            continue;
        if (i >= a.size() || i >= b.size())
            return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
        if (a[i] != b[i])
            return "byte " + std::to_string(i);
    }
    return "";
}

} // namespace

bytes numbered_names(int count)
{
    bytes list;
    for (int i = 1; i <= count; i++) {
        char line[24];
        std::snprintf(line, sizeof line, "NAME%04d\r\n", i);
        list += line;
    }
    return list;
}

printed_run parse_output(const bytes &out)
{
    printed_run run;
    const std::string banner = std::string(banner_line) + "\r\n";
    run.banner = out.compare(0, banner.size(), banner) == 0;
    std::size_t at = run.banner ? banner.size() : 0;
    for (;;) {
        std::size_t space = out.find(' ', at);
        // A number counts only with a space right after its digits: "12 13 Unable" gives 12 and
        // 13, and "Unable" stays as the message.
        if (space == std::string::npos || space == at ||
            out.find_first_not_of("-0123456789", at) != space)
            break;
        run.numbers.push_back(std::stoll(out.substr(at, space - at)));
        at = space + 1;
    }
    run.message = out.substr(at);
    return run;
}

conf_files native_after(const conf_files &files, const bytes &list, int count,
                        const std::string &template_conf, const std::string &start)
{
    std::string dir = make_scratch_dir();
    // The list must hold at least count line feeds, since a failed find plus 1 wraps end back to
    // 0. A count of 0 gives the tool an empty list.
    std::size_t end = 0;
    for (int i = 0; i < count; i++)
        end = list.find('\n', end) + 1;
    write_bytes(dir + "/data", files.data);
    write_bytes(dir + "/ext", files.ext);
    write_bytes(dir + "/list", list.substr(0, end));
    conf_files after;
    // On any exit status but 0 both files come back empty.
    if (run_in(paths.native_tool,
               {dir + "/data", dir + "/ext", dir + "/list", template_conf, start}, dir) == 0)
        after = {read_bytes(dir + "/data"), read_bytes(dir + "/ext")};
    remove_tree(dir);
    return after;
}

testing::AssertionResult same_but_confs(const conf_files &dos, const conf_files &native,
                                        std::int64_t first, std::int64_t count)
{
    // The first two bytes hold the record length, low byte first: 36 and 2 give 548. The inner
    // casts keep bytes over 127 from turning negative.
    std::uint64_t length =
        native.data.size() < 2
            ? 0
            : static_cast<unsigned char>(native.data[0]) |
                  static_cast<std::uint64_t>(static_cast<unsigned char>(native.data[1])) << 8;
    std::uint64_t from = count <= 0 ? 0 : static_cast<std::uint64_t>(first);
    std::uint64_t to = count <= 0 ? 0 : from + static_cast<std::uint64_t>(count);
    // For confs 3 and 4 at length 548 the skip runs from byte 1646 up to 2742, and in the
    // extension file from 768 up to 1280.
    std::string data = difference(dos.data, native.data, count <= 0 ? 0 : 2 + from * length,
                                  count <= 0 ? 0 : 2 + to * length);
    std::string ext = difference(dos.ext, native.ext, from * 256, to * 256);
    if (data.empty() && ext.empty())
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    if (!data.empty())
        failure << "the conf data file differs in " << data << "; ";
    if (!ext.empty())
        failure << "the extension file differs in " << ext;
    return failure;
}

testing::AssertionResult unchanged(const conf_files &after, const conf_files &before)
{
    if (after.data != before.data)
        return testing::AssertionFailure() << "the conf data file has changed";
    if (after.ext != before.ext)
        return testing::AssertionFailure() << "the extension file has changed";
    return testing::AssertionSuccess();
}
