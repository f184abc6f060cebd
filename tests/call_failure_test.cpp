// Every call a whole run makes to the file-access layer, made to fail in
// turn through the seam: the Nth open, size, same, seek, read, write and
// close, for every N the clean run of the row reaches. Each such run
// must end with status 1 and one message naming the file the call was
// on, after exactly what the clean run had printed by then; leave both
// files as the clean run's writes before that call left them (so the
// confs before the failing one are whole and nothing else changed, and a
// refused run changes nothing); and leave no handle open.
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
//
// A record file's close may report a write the host took earlier and
// lost, hence "Unable to write". A close in a run that is refused or
// stopped anyway adds nothing: the first failure is the one reported.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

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
        return "Unable to write ";
    case call_kind::close:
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

class failing_call : public conf_fixture, public testing::WithParamInterface<fault_row> {
protected:
    seam_run run_row(call_kind kind, int nth)
    {
        const fault_row &row = GetParam();
        lay_out(row.input.files, row.input.list, row.missing);
        std::vector<std::string> args = {data_path, ext_path, list_path, row.input.template_conf,
                                         row.input.start};
        failing_calls calls({data_path, ext_path, list_path}, kind, nth);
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
    seam_run clean = run_row(call_kind::open, 0);
    ASSERT_FALSE(clean.log.empty());

    for (call_kind kind : call_kinds) {
        int nth = 0;
        for (std::size_t index = 0; index < clean.log.size(); index++) {
            const file_call &call = clean.log[index];
            if (call.kind != kind)
                continue;
            SCOPED_TRACE(std::string("failing ") + call_kind_name(kind) + " " +
                         std::to_string(nth + 1));
            ASSERT_GE(call.file, 0) << "a call on a file the run was not given";
            seam_run failed = run_row(kind, ++nth);

            EXPECT_EQ(failed.result.status, run_status::failed);
            if (kind == call_kind::close && clean.result.status == run_status::failed)
                EXPECT_EQ(failed.result.out, clean.result.out);
            else
                EXPECT_EQ(failed.result.out,
                          clean.result.out.substr(0, static_cast<std::size_t>(call.printed)) +
                              message_of(kind, call.file) + paths[call.file]);
            conf_files expected = written_before(row.input.files, clean.log, index);
            if ((row.missing & data_file_missing) == 0) {
                EXPECT_EQ(failed.files.data, expected.data) << "conf data file";
            }
            if ((row.missing & ext_file_missing) == 0) {
                EXPECT_EQ(failed.files.ext, expected.ext) << "conf extension file";
            }
            EXPECT_EQ(file_exists(data_path), (row.missing & data_file_missing) == 0);
            EXPECT_EQ(file_exists(ext_path), (row.missing & ext_file_missing) == 0);
            if (HasFailure())
                return; // the first failing call says enough
        }
    }
}

INSTANTIATE_TEST_SUITE_P(seam, failing_call, testing::ValuesIn(fault_rows()), case_name());

} // namespace
