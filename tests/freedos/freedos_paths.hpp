// What every FreeDOS run is given by the runner's command line.
#ifndef VANTORIS_TESTS_FREEDOS_PATHS_HPP
#define VANTORIS_TESTS_FREEDOS_PATHS_HPP
#include <string>

#include "support/scratch.hpp"

struct freedos_paths {
    std::string native_tool;  // the native build's tool, the reference
    std::string example_tool; // the example files' generator
    bytes com;                // VANTORIS.COM
    std::string native_show;  // the native viewer and dry run, the references
    std::string native_plan;
    bytes show_com; // VANSHOW.COM, VANPLAN.COM and the tests' ERRTO.COM
    bytes plan_com;
    bytes errto;
    bytes room;       // ROOM.COM: what file_room_of tells of a file
    bytes criterr;    // raises int 24h as DOS does
    bytes hold;       // HOLD.COM: a host that holds the files open across a run
    bytes fake_dos;   // runs a program under another DOS version, logging its opens
    std::string work; // made afresh, removed at the end
};

extern freedos_paths paths;

// A new folder of the work folder, for one session.
std::string session_folder(const std::string &name);

#endif
