// The tool beside other processes that use the same files: it takes no
// lock and so neither waits for nor disturbs one, it writes nothing but
// its own confs' records, and a kill leaves every conf it reported whole.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "fault_fixture.hpp"
#include "support/case_name.hpp"
#include "tool_launch.hpp"

namespace {

// Another process holding the files open read-write, each with an fcntl
// write lock and an flock over the whole file, until it is released.
struct lock_holder {
    pid_t pid;
    int release; // closing it lets the holder go
};

lock_holder hold_locks(const std::vector<std::string> &paths)
{
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
        throw std::runtime_error("no pipe");
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        close(release[1]);
        for (const std::string &path : paths) {
            int handle = open(path.c_str(), O_RDWR);
            struct flock whole = {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            if (handle < 0 || fcntl(handle, F_SETLK, &whole) != 0 || flock(handle, LOCK_EX) != 0)
                _exit(1);
        }
        char byte = 'r';
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        while (read(release[0], &byte, 1) != 0) {}
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char byte;
    bool holding = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!holding)
        throw std::runtime_error("the lock holder could not lock");
    return {pid, release[1]};
}

// Both locks on path stand, held by holder.
bool locked_by(const std::string &path, pid_t holder)
{
    int handle = open(path.c_str(), O_RDWR);
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool locked = handle >= 0 && fcntl(handle, F_GETLK, &probe) == 0 && probe.l_type == F_WRLCK &&
                  probe.l_pid == holder && flock(handle, LOCK_EX | LOCK_NB) != 0 &&
                  errno == EWOULDBLOCK;
    close(handle);
    return locked;
}

// Files that other processes use at the same time.
class shared_files : public fault_test {};

TEST_F(shared_files, other_processes_locks_neither_block_nor_fail_the_tool)
{
    std::vector<std::string> names = conf_names(20);
    write_bytes(list_path, list_text(names));
    lock_holder holder = hold_locks({data_path, ext_path});
    EXPECT_TRUE(locked_by(data_path, holder.pid));
    EXPECT_TRUE(locked_by(ext_path, holder.pid));

    tool_launch launch;
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    int status = wait_tool(start_tool(launch), std::chrono::seconds(30));

    EXPECT_TRUE(locked_by(data_path, holder.pid)) << "held for the whole run";
    EXPECT_TRUE(locked_by(ext_path, holder.pid)) << "held for the whole run";
    close(holder.release);
    int held = 0;
    waitpid(holder.pid, &held, 0);

    EXPECT_EQ(exit_status_of(status), 0) << "-1: the tool blocked and was killed";
    std::string out = banner;
    for (std::size_t i = 0; i < names.size(); i++)
        out += std::to_string(first_conf + static_cast<int>(i)) + " ";
    EXPECT_EQ(read_bytes(launch.out_path), out);
    EXPECT_EQ(read_bytes(launch.err_path), "");
    conf_files made = after(names, names.size());
    expect_files(made);
}

// A conf list fed through a FIFO, a piece at a time. The test holds the
// FIFO's write end until the tool has ended, so a Ctrl-Z ends the list.
struct list_feed {
    int fifo;
    std::string text; // what is still to be fed
};

list_feed open_feed(const std::string &path, const std::string &text)
{
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("no FIFO");
    int fifo = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0)
        throw std::runtime_error("cannot open the FIFO");
    return {fifo, text};
}

// Feeds up to size more bytes, as many as the FIFO takes now.
void feed(list_feed *f, std::size_t size)
{
    std::size_t size_now = size < f->text.size() ? size : f->text.size();
    ssize_t put = write(f->fifo, f->text.data(), size_now);
    if (put > 0)
        f->text.erase(0, static_cast<std::size_t>(put));
}

// Conf n's two records in the files as they are now, against want.
bool conf_written(const std::string &data_path, const std::string &ext_path, const conf_files &want,
                  std::int64_t conf)
{
    std::size_t at = 2 + static_cast<std::size_t>(conf) * 548;
    std::size_t ext_at = static_cast<std::size_t>(conf) * 256;
    bytes data = read_bytes(data_path);
    bytes ext = read_bytes(ext_path);
    return data.size() >= at + 548 && data.compare(at, 548, want.data, at, 548) == 0 &&
           ext.size() >= ext_at + 256 && ext.compare(ext_at, 256, want.ext, ext_at, 256) == 0;
}

// Another process's records of conf n: every byte of both the same value.
void write_other_conf(int data_file, int ext_file, std::int64_t conf, char fill)
{
    bytes record(548, fill), ext_record(256, fill);
    ASSERT_EQ(pwrite(data_file, record.data(), 548, static_cast<off_t>(2 + conf * 548)), 548);
    ASSERT_EQ(pwrite(ext_file, ext_record.data(), 256, static_cast<off_t>(conf * 256)), 256);
}

void put_other_conf(conf_files *files, std::int64_t conf, char fill)
{
    std::size_t at = 2 + static_cast<std::size_t>(conf) * 548;
    std::size_t ext_at = static_cast<std::size_t>(conf) * 256;
    files->data.resize(std::max(files->data.size(), at + 548), '\0');
    files->ext.resize(std::max(files->ext.size(), ext_at + 256), '\0');
    files->data.replace(at, 548, bytes(548, fill));
    files->ext.replace(ext_at, 256, bytes(256, fill));
}

TEST_F(shared_files, records_another_process_writes_meanwhile_stay_as_written)
{
    std::vector<std::string> names = conf_names(6);
    list_feed f = open_feed(list_path, list_text(names) + "\x1a");
    int data_file = open(data_path.c_str(), O_RDWR | O_CLOEXEC);
    int ext_file = open(ext_path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(data_file, 0);
    ASSERT_GE(ext_file, 0);
    tool_launch launch;
    launch.args = args(list_path);
    launch.out_path = dir + "/out";
    launch.err_path = dir + "/err";
    pid_t pid = start_tool(launch);

    // Between the tool's confs the other process rewrites an old conf,
    // writes confs beyond the tool's (the tool's then fill a gap), and
    // rewrites a record it wrote before.
    struct other_write {
        std::int64_t conf;
        char fill;
    };
    const std::vector<other_write> after_two[] = {
        {{2, 'a'}, {20, 'b'}},
        {{3, 'c'}, {21, 'd'}, {2, 'e'}},
        {},
    };
    conf_files made = after(names, names.size());
    std::int64_t last = first_conf - 1;
    bool in_step = true;
    for (int phase = 0; phase < 3 && in_step; phase++) {
        feed(&f, std::size_t{2} * 10); // two names of 8 bytes and CR LF
        last += 2;
        in_step = wait_until([&] { return conf_written(data_path, ext_path, made, last); });
        for (const other_write &w : after_two[phase])
            write_other_conf(data_file, ext_file, w.conf, w.fill);
    }
    feed(&f, 1); // Ctrl-Z: the end of the list
    int status = wait_tool(pid, std::chrono::seconds(30));
    close(data_file);
    close(ext_file);
    close(f.fifo);
    ASSERT_TRUE(in_step) << "conf " << last << " was not made";

    EXPECT_EQ(exit_status_of(status), 0);
    EXPECT_EQ(read_bytes(launch.out_path), banner + "10 11 12 13 14 15 ");
    EXPECT_EQ(read_bytes(launch.err_path), "");
    put_other_conf(&made, 2, 'e');
    put_other_conf(&made, 3, 'c');
    put_other_conf(&made, 20, 'b');
    put_other_conf(&made, 21, 'd');
    expect_files(made);
}

// Every byte of now is newer's or older's (zero beyond older's end), and
// now lies between the two in size: a conf being written when the tool
// was killed is part old, part new, and nothing else is.
void expect_between(const bytes &now, const bytes &older, const bytes &newer, const char *file)
{
    EXPECT_GE(now.size(), older.size()) << file;
    EXPECT_LE(now.size(), newer.size()) << file;
    std::size_t wrong = 0;
    for (std::size_t p = 0; p < now.size() && p < newer.size(); p++)
        if (now[p] != newer[p] && now[p] != (p < older.size() ? older[p] : '\0'))
            wrong++;
    EXPECT_EQ(wrong, 0u) << file << ": bytes that are neither as before nor the new conf's";
}

enum class kill_when { waiting_for_the_list, number_seen, names_streaming };

struct kill_moment {
    const char *name;
    kill_when when;
};

std::ostream &operator<<(std::ostream &out, const kill_moment &c)
{
    return out << c.name;
}

const kill_moment kill_moments[] = {
    {"while_it_waits_for_the_list", kill_when::waiting_for_the_list},
    {"as_soon_as_conf_35_is_reported", kill_when::number_seen},
    {"while_names_stream_in", kill_when::names_streaming},
};

class killed : public fault_test, public testing::WithParamInterface<kill_moment> {};

// Standard output is a terminal, so each number is out before its conf's
// records are written: a conf counts as reported once its number and its
// space have reached the terminal.
TEST_P(killed, leaves_every_reported_conf_whole_and_nothing_else_changed)
{
    const kill_moment &c = GetParam();
    std::vector<std::string> names = conf_names(5000);
    terminal term = open_terminal();
    list_feed f = open_feed(list_path, list_text(names));
    tool_launch launch;
    launch.args = args(list_path);
    launch.out_path = term.slave_path;
    launch.err_path = dir + "/err";
    pid_t pid = start_tool(launch);

    std::string out;
    auto reported = [&] {
        read_terminal(term.master, &out);
        return reported_confs(out, banner).size();
    };
    auto feed_until = [&](std::size_t confs) {
        return wait_until([&] {
            feed(&f, std::size_t{4} * 10);
            return reported() >= confs;
        });
    };
    bool ready = false;
    switch (c.when) {
    case kill_when::waiting_for_the_list: {
        feed(&f, std::size_t{30} * 10); // 30 names, then nothing
        conf_files made = after(names, 30);
        ready = wait_until([&] { return conf_written(data_path, ext_path, made, 39); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        break;
    }
    case kill_when::number_seen:
        ready = feed_until(35);
        break;
    case kill_when::names_streaming: {
        ready = feed_until(1);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        while (std::chrono::steady_clock::now() < end) {
            feed(&f, std::size_t{4} * 10);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        break;
    }
    }
    kill(pid, SIGKILL);
    int status = wait_tool(pid);
    drain_terminal(term.master, &out);
    close(term.master);
    close(f.fifo);
    ASSERT_TRUE(ready) << "the tool did not get going: " << out;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended before the kill";

    std::vector<std::int64_t> confs = reported_confs(out, banner);
    for (std::size_t i = 0; i < confs.size(); i++)
        ASSERT_EQ(confs[i], first_conf + static_cast<std::int64_t>(i));
    conf_files all = after(names, confs.size());
    if (c.when == kill_when::waiting_for_the_list) {
        EXPECT_EQ(confs.size(), 30u);
        expect_files(all);
    } else {
        conf_files now = files_now();
        // The last conf reported may have been on its way to the files.
        conf_files but_last = after(names, confs.empty() ? 0 : confs.size() - 1);
        expect_between(now.data, but_last.data, all.data, "conf data file");
        expect_between(now.ext, but_last.ext, all.ext, "conf extension file");
    }
    EXPECT_EQ(read_bytes(launch.err_path), "");
}

INSTANTIATE_TEST_SUITE_P(faults, killed, testing::ValuesIn(kill_moments), case_name());

} // namespace
