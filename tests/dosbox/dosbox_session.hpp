// What the DOSBox runs share: the programs' paths from the command
// line, one headless DOSBox session, and the test environments of the
// tool's cases and of the viewer's and dry run's rows, each one session.
#ifndef VANTORIS_TESTS_DOSBOX_SESSION_HPP
#define VANTORIS_TESTS_DOSBOX_SESSION_HPP

#include <gtest/gtest.h>
#include <string>

struct session_paths {
    std::string native_tool;
    std::string example_tool;
    std::string com;
    std::string native_show;
    std::string show_com;
    std::string native_plan;
    std::string plan_com;
    std::string errto; // ERRTO.COM: a DOS program's standard error to a file
    std::string room;  // ROOM.COM: what file_room_of tells of a file
    std::string hold;  // HOLD.COM: a host that holds the record files open
    std::string work;  // a folder of each session's own, a folder per case in it
};

extern session_paths paths;

// Runs dos_dir's RUNS.BAT, dos_dir mounted as drive C; false with the
// reason in *failure when DOSBox did not run it to its end.
bool run_dosbox(const std::string &dos_dir, std::string *failure);

// VANSHOW.COM and VANPLAN.COM over their rows (dos_program_runs.cpp).
testing::Environment *program_session();

#endif
