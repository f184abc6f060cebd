// Every call a whole run makes to the file-access layer, made to fail in
// turn through the seam: the Nth open, size, same, seek, read, write and
// close, for every N the clean run of the row reaches. Each such run
// must end with status 1 and one message naming the file the call was
// on, after exactly what the clean run had printed by then; leave both
// files as the clean run's writes before that call left them (so the
// confs before the failing one are whole and nothing else changed, and a
// refused run changes nothing); and leave no handle open. Each row runs
// twice: with writes straight through, as on POSIX and Windows, and with
// writes held back until a commit, as on DOS, whose commits fail in turn
// too; then a conf's number is printed only once a commit has taken its
// records, so what the clean run had printed at the failing call is all
// that stands.
//
// What a failing call must say; the argument named is the file the call
// was on, and for same the later of the two compared:
//
//   call    conf data file     extension file     conf list
//   open    Unable to open     Unable to open     Unable to open
//   size    Unable to open     Unable to open     (not asked)
//   same    Unable to open     Unable to open     Unable to open
//   seek    Unable to seek     Unable to seek     (not asked)
//   read    Unable to read     Unable to read     Unable to read
//   write   Unable to write    Unable to write    (never written)
//   close   Unable to write    Unable to write    Unable to read
//   commit  Unable to write    Unable to write    (never written)
//
// A record file's close may report a write the host took earlier and
// lost, hence "Unable to write". A close in a run that is refused or
// stopped anyway adds nothing: the first failure is the one reported.
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "host/file_calls.hpp"
#include "support/case_name.hpp"
#include "support/conf_fixture.hpp"
#include "support/failing_calls.hpp"
#include "support/in_process.hpp"
#include "support/run_cases.hpp"
#include "support/scratch.hpp"

namespace {

const char *message_of(call_kind kind, int file)
{
    switch (kind) {
    case call_kind::open:
    case call_kind::size:
    case call_kind::same:
        return "Unable to open ";
    case call_kind::seek:
        return "Unable to seek ";
    case call_kind::read:
        return "Unable to read ";
    case call_kind::write:
    case call_kind::commit:
        return "Unable to write ";
    case call_kind::close:
    case call_kind::flush_all: // never failed
        break;
    }
    return file == 2 ? "Unable to read " : "Unable to write ";
}

struct fault_row {
    std::string name;
    run_input input;
    unsigned missing; // the files removed before the run
};

std::ostream &operator<<(std::ostream &out, const fault_row &row)
{
    return out << row.name;
}

bytes names_list(int count)
{
    bytes list;
    for (int i = 0; i < count; i++)
        list += "A CONF NAMED " + std::to_string(1000 + i) + "\r\n";
    return list;
}

// The whole-run tables, and runs that reach further into the list and
// the records than their rows do.
std::vector<fault_row> fault_rows()
{
    std::vector<fault_row> rows;
    for (const path_case &c : path_cases())
        rows.push_back({std::string("path_") + c.name, input_of(c), {}});
    for (const refusal_case &c : refusal_cases())
        rows.push_back({std::string("refused_") + c.name, input_of(c), c.missing});
    for (const unmakeable_case &c : unmakeable_cases())
        rows.push_back({std::string("unmakeable_") + c.name, input_of(c), {}});

    conf_files longer{conf_data_image(600, 10), ext_image(10)};
    set_template_path(&longer.data, 3, "C:\\CONFS\\3");
    // 30 lines of 19 bytes: the list is read in two blocks.
    rows.push_back({"list_of_two_blocks", {ten_confs(), names_list(30), "5", "12"}, {}});
    rows.push_back({"records_longer_than_548", {longer, "TEN\nELEVEN\n", "3", "10"}, {}});
    rows.push_back({"template_among_the_new_confs", {ten_confs(), "A\nB\nC\n", "5", "4"}, {}});
    rows.push_back({"blank_list", {ten_confs(), "\r\n \t\r\n", "5", "12"}, {}});
    // Where writes are held back: the first conf, a batch of 64, the rest.
    rows.push_back({"two_batches_and_a_part", {ten_confs(), names_list(70), "5", "12"}, {}});
    return rows;
}

// A run of a row under the seam, and what it left.
struct seam_run {
    run_result result;
    std::vector<file_call> log;
    conf_files files;
};

// Both files as the writes of log before its index-th call left them:
// a write beyond the end grows the file with zero bytes.
conf_files written_before(conf_files files, const std::vector<file_call> &log, std::size_t index)
{
    for (std::size_t i = 0; i < index; i++) {
        const file_call &call = log[i];
        if (call.kind != call_kind::write || call.failed)
            continue;
        bytes *image = call.file == 0 ? &files.data : &files.ext;
        std::size_t at = static_cast<std::size_t>(call.at);
        if (image->size() < at + call.data.size())
            image->resize(at + call.data.size(), '\0');
        image->replace(at, call.data.size(), call.data);
    }
    return files;
}

// Confs whose records a commit of both files took, in a log where
// writes are held back: the numbers that may have been printed.
int confs_committed(const std::vector<file_call> &log)
{
    int written = 0;
    int committed = 0;
    for (const file_call &call : log) {
        if (call.kind == call_kind::write && call.file == 1 && !call.failed)
            written++;
        if (call.kind == call_kind::commit && call.file == 1 && !call.failed)
            committed = written;
    }
    return committed;
}

// Where writes are held back, a run that wrote anything ends with one
// flush of all the host holds (DOS's disk reset), after its last commit
// and its closes: the last call of the run. None comes at any other time.
void expect_flushed_at_the_end(const std::vector<file_call> &log)
{
    int flushes = 0;
    bool wrote = false;
    for (const file_call &call : log) {
        flushes += call.kind == call_kind::flush_all;
        wrote = wrote || call.kind == call_kind::write;
    }
    EXPECT_LE(flushes, 1);
    if (wrote) {
        EXPECT_EQ(flushes, 1) << "a run that wrote ends without a flush";
    }
    if (flushes == 1) {
        EXPECT_EQ(log.back().kind, call_kind::flush_all) << "a call after the flush";
    }
}

// A run's output up to and with its first count numbers.
std::string through_number(const std::string &out, int count)
{
    std::size_t at = out.find('\n') + 1;
    for (int i = 0; i < count; i++)
        at = out.find(' ', at) + 1;
    return out.substr(0, at);
}

// How many conf numbers a run's output holds in its first printed bytes.
int numbers_printed(const std::string &out, long printed)
{
    int count = 0;
    std::size_t end = static_cast<std::size_t>(printed);
    for (std::size_t at = out.find('\n') + 1, space; (space = out.find(' ', at)) < end;
         at = space + 1) {
        if (space == at || out.find_first_not_of("0123456789", at) != space)
            break;
        count++;
    }
    return count;
}

class failing_call : public conf_fixture, public testing::WithParamInterface<fault_row> {
protected:
    seam_run run_row(call_kind kind, int nth, bool writes_held)
    {
        const fault_row &row = GetParam();
        lay_out(row.input.files, row.input.list, row.missing);
        std::vector<std::string> args = {data_path, ext_path, list_path, row.input.template_conf,
                                         row.input.start};
        failing_calls calls({data_path, ext_path, list_path}, kind, nth, writes_held);
        seam_run run;
        run.result = run_in_process(args, dir + "/output");
        run.log = calls.log();
        if ((row.missing & data_file_missing) == 0)
            run.files.data = read_bytes(data_path);
        if ((row.missing & ext_file_missing) == 0)
            run.files.ext = read_bytes(ext_path);
        return run;
    }
};

TEST_P(failing_call, ends_the_run_naming_its_file_and_keeps_what_came_before)
{
    const fault_row &row = GetParam();
    const std::string paths[] = {data_path, ext_path, list_path};
    const run_result straight = run_row(call_kind::open, 0, false).result;
    for (bool writes_held : {false, true}) {
        SCOPED_TRACE(writes_held ? "writes held back until a commit" : "writes straight through");
        seam_run clean = run_row(call_kind::open, 0, writes_held);
        ASSERT_FALSE(clean.log.empty());
        EXPECT_EQ(clean.result.out, straight.out);

        for_each_call_to_fail(clean.log, [&](std::size_t index, const file_call &call, int nth) {
            const call_kind kind = call.kind;
            seam_run failed = run_row(kind, nth, writes_held);

            EXPECT_EQ(failed.result.status, run_status::failed);
            // Held back, every conf committed is printed and no other,
            // whatever failed: a list that cannot be read, a conf
            // that cannot be made, are reported after the confs
            // written before them are committed.
            const std::string printed =
                writes_held ? through_number(clean.result.out, confs_committed(failed.log))
                            : clean.result.out.substr(0, static_cast<std::size_t>(call.printed));
            if (kind == call_kind::close && clean.result.status == run_status::failed)
                EXPECT_EQ(failed.result.out, clean.result.out);
            else
                EXPECT_EQ(failed.result.out,
                          printed + message_of(kind, call.file) + paths[call.file]);
            conf_files expected = written_before(row.input.files, clean.log, index);
            if ((row.missing & data_file_missing) == 0) {
                EXPECT_EQ(failed.files.data, expected.data) << "conf data file";
            }
            if ((row.missing & ext_file_missing) == 0) {
                EXPECT_EQ(failed.files.ext, expected.ext) << "conf extension file";
            }
            if (writes_held)
                expect_flushed_at_the_end(failed.log);
            EXPECT_EQ(file_exists(data_path), (row.missing & data_file_missing) == 0);
            EXPECT_EQ(file_exists(ext_path), (row.missing & ext_file_missing) == 0);
        });
        if (HasFailure())
            return; // the first failing call says enough
    }
}

INSTANTIATE_TEST_SUITE_P(seam, failing_call, testing::ValuesIn(fault_rows()), case_name());

// Where writes are held back, the commits come after the run's first
// conf, then after every batch (64 confs, fewer when their records
// would pass 64 KiB) and at the end, and one flush after them all; each conf's number is printed
// once the commit of both files holding its records returned, never before.
struct batch_row {
    std::string name;
    run_input input;
    std::vector<int> batches; // confs between two commits of both files
    std::string ends;         // what the output ends with
};

std::ostream &operator<<(std::ostream &out, const batch_row &row)
{
    return out << row.name;
}

conf_files confs_of_length(std::uint16_t record_length)
{
    conf_files files{conf_data_image(record_length, 10), ext_image(10)};
    set_template_path(&files.data, 5, "C:\\CONFS\\5");
    return files;
}

std::vector<batch_row> batch_rows()
{
    conf_files long_path = ten_confs();
    // A 30-byte prefix: conf 99 fits, 100 does not.
    set_template_path(&long_path.data, 5, "C:\\" + std::string(26, 'Q') + "\\5");
    std::vector<int> fifteens(13, 15);
    fifteens.insert(fifteens.begin(), 1);
    fifteens.push_back(4);
    std::vector<int> sixteens(12, 16);
    sixteens.insert(sixteens.begin(), 1);
    sixteens.push_back(7);
    return {
        {"records_of_548", {ten_confs(), names_list(200), "5", "10"}, {1, 64, 64, 64, 7}, "209 "},
        // 4,256 bytes a conf: 15 in 64 KiB.
        {"records_of_4000", {confs_of_length(4000), names_list(200), "5", "10"}, fifteens, "209 "},
        // 4,096 bytes a conf: 16 fill 64 KiB exactly.
        {"records_of_3840", {confs_of_length(3840), names_list(200), "5", "10"}, sixteens, "209 "},
        {"records_of_65535", {confs_of_length(65535), names_list(3), "5", "10"}, {1, 1, 1}, "12 "},
        {"conf_that_cannot_be_made",
         {long_path, names_list(200), "5", "30"},
         {1, 64, 5},
         "99 Unable to make conf 100"},
    };
}

class held_writes : public conf_fixture, public testing::WithParamInterface<batch_row> {};

TEST_P(held_writes, numbers_follow_the_commit_of_their_batch)
{
    const batch_row &row = GetParam();
    lay_out(row.input.files, row.input.list);
    failing_calls calls({data_path, ext_path, list_path}, call_kind::open, 0, true);
    run_result result =
        run_in_process({data_path, ext_path, list_path, row.input.template_conf, row.input.start},
                       dir + "/output");
    EXPECT_TRUE(
        result.out.size() >= row.ends.size() &&
        result.out.compare(result.out.size() - row.ends.size(), row.ends.size(), row.ends) == 0)
        << result.out;

    // Confs whose records each file holds written, and committed: a
    // number stands only where both files committed its records.
    std::vector<int> batches;
    int written[2] = {};
    int committed[2] = {};
    for (const file_call &call : calls.log()) {
        int standing = std::min(committed[0], committed[1]);
        EXPECT_LE(numbers_printed(result.out, call.printed), standing)
            << "a number printed before both files committed its records";
        if (call.kind == call_kind::write)
            written[call.file]++;
        if (call.kind != call_kind::commit)
            continue;
        EXPECT_EQ(call.printed, static_cast<long>(through_number(result.out, standing).size()))
            << "printed before the commit after conf " << written[1];
        if (call.file == 1)
            batches.push_back(written[1] - committed[1]);
        committed[call.file] = written[call.file];
    }
    EXPECT_EQ(batches, row.batches);
    EXPECT_EQ(committed[0], written[0]) << "conf records written but never committed";
    EXPECT_EQ(committed[1], written[1]) << "extension records written but never committed";
    expect_flushed_at_the_end(calls.log());
}

INSTANTIATE_TEST_SUITE_P(seam, held_writes, testing::ValuesIn(batch_rows()), case_name());

// Where writes are held back and a write fails part way through a batch
// (a full disk), the confs written before it are committed and, where
// that commit holds, printed before the message: every conf whose two
// records stand is printed, and no other. Where the commit fails too,
// nothing more is printed. 200 names from conf 10 make batches of 1 and
// 64: the third batch is confs 75 to 138, conf 80 its sixth.
struct cut_batch_row {
    std::string name;
    int write;         // the write that fails, counted from the run's first
    bool commit_holds; // the commits after the failure
    int printed;       // the numbers printed, from the first
    int file;          // the file the message names
};

std::ostream &operator<<(std::ostream &out, const cut_batch_row &row)
{
    return out << row.name;
}

const cut_batch_row cut_batch_rows[] = {
    {"data_record_inside_a_batch", 2 * 70 + 1, true, 70, 0},
    {"extension_record_inside_a_batch", 2 * 70 + 2, true, 70, 1},
    {"inside_a_batch_whose_commit_fails", 2 * 70 + 1, false, 65, 0},
    {"first_of_a_batch", 2 * 65 + 1, true, 65, 0},
};

// The held table's commit, failing every commit after the failed write
// where the row says so.
const file_calls *holding = nullptr;
const failing_calls *seam = nullptr;
bool commits_after_failure_hold = true;

bool commit_after_failure(int handle)
{
    bool failed_before = false;
    for (const file_call &call : seam->log())
        failed_before = failed_before || call.failed;
    return holding->commit(handle) && (commits_after_failure_hold || !failed_before);
}

class cut_batch : public conf_fixture, public testing::WithParamInterface<cut_batch_row> {};

TEST_P(cut_batch, prints_every_conf_committed_before_the_message)
{
    const cut_batch_row &row = GetParam();
    const std::vector<std::string> args = {data_path, ext_path, list_path, "5", "10"};
    const std::string paths[] = {data_path, ext_path};
    lay_out(ten_confs(), names_list(200));
    run_result clean;
    {
        failing_calls calls({data_path, ext_path, list_path}, call_kind::open, 0, true);
        clean = run_in_process(args, dir + "/clean");
    }
    lay_out(ten_confs(), names_list(200));
    failing_calls calls({data_path, ext_path, list_path}, call_kind::write, row.write, true);
    file_calls table = *file_calls_in_use;
    holding = file_calls_in_use;
    seam = &calls;
    commits_after_failure_hold = row.commit_holds;
    table.commit = commit_after_failure;
    file_calls_in_use = &table;
    run_result result = run_in_process(args, dir + "/output");

    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out,
              through_number(clean.out, row.printed) + "Unable to write " + paths[row.file]);
    // The numbers printed after the failure follow a commit of both
    // files made after it; with nothing held, no commit is made.
    int commits_after = 0;
    bool failed = false;
    for (const file_call &call : calls.log()) {
        failed = failed || call.failed;
        if (failed && call.kind == call_kind::commit)
            commits_after++;
    }
    EXPECT_EQ(commits_after, row.printed > 65 ? 2 : row.commit_holds ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(seam, cut_batch, testing::ValuesIn(cut_batch_rows), case_name());

// A write that the stop flag ended (on DOS, Ctrl-C between two blocks
// of a gap fill) stops the run as Ctrl-C between two confs does: no
// message; where writes are held back, the confs written before are
// committed and printed. Writes 1, 2 are conf 12's, committed at once;
// 3 is conf 13's data record; 9 conf 16's, after three confs held.
struct stopped_row {
    int write; // the write that fails with the stop flag set
    int printed;
};

class stopped_write : public conf_fixture, public testing::WithParamInterface<stopped_row> {};

TEST_P(stopped_write, ends_the_run_without_a_message)
{
    const stopped_row &row = GetParam();
    const conf_files before = ten_confs();
    lay_out(before, names_list(70));
    const std::vector<std::string> args = {data_path, ext_path, list_path, "5", "12"};
    const std::string all = run_in_process(args, dir + "/clean").out;
    lay_out(before, names_list(70));
    failing_calls calls({data_path, ext_path, list_path}, call_kind::write, row.write, true,
                        call_kind::open, 0, true);
    run_result result = run_in_process(args, dir + "/output");
    EXPECT_EQ(result.status, run_status::failed);
    EXPECT_EQ(result.out, through_number(all, row.printed));
    expect_flushed_at_the_end(calls.log());
}

INSTANTIATE_TEST_SUITE_P(seam, stopped_write,
                         testing::Values(stopped_row{1, 0}, stopped_row{3, 1}, stopped_row{9, 4}),
                         [](const testing::TestParamInfo<stopped_row> &row) {
                             return "write_" + std::to_string(row.param.write);
                         });

// Each read of the list failed where writes are held, and then the
// commit that settles the confs before the message fails too: the run
// ends failed, naming the file whose commit failed, never as done.
class held_list_read : public conf_fixture {};

TEST_F(held_list_read, error_whose_settling_commit_fails_ends_failed)
{
    const std::vector<std::string> args = {data_path, ext_path, list_path, "5", "12"};
    int list_reads = 0;
    for (int nth_read = 1;; nth_read++) {
        SCOPED_TRACE("failing read " + std::to_string(nth_read));
        lay_out(ten_confs(), names_list(30));
        std::vector<file_call> log;
        {
            failing_calls calls({data_path, ext_path, list_path}, call_kind::read, nth_read, true);
            run_in_process(args, dir + "/output");
            log = calls.log();
        }
        // The failing read, and the first commit after it: the one that
        // settles the confs written before the message.
        auto failed_read = std::find_if(log.begin(), log.end(), [](const file_call &call) {
            return call.kind == call_kind::read && call.failed;
        });
        if (failed_read == log.end())
            break; // past the run's last read
        int settle =
            static_cast<int>(std::count_if(log.begin(), failed_read, [](const file_call &call) {
                return call.kind == call_kind::commit;
            }));
        if (failed_read->file != 2 ||
            std::none_of(failed_read, log.end(),
                         [](const file_call &call) { return call.kind == call_kind::commit; }))
            continue; // a template read, or nothing held to settle
        settle++;
        list_reads++;
        lay_out(ten_confs(), names_list(30));
        failing_calls calls({data_path, ext_path, list_path}, call_kind::read, nth_read, true,
                            call_kind::commit, settle);
        run_result result = run_in_process(args, dir + "/output");
        EXPECT_EQ(result.status, run_status::failed);
        const std::string tail = "Unable to write " + data_path;
        EXPECT_TRUE(result.out.size() >= tail.size() &&
                    result.out.compare(result.out.size() - tail.size(), tail.size(), tail) == 0)
            << result.out;
    }
    EXPECT_GT(list_reads, 0) << "no read of the list had confs to settle after it";
}

} // namespace
