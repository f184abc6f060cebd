// The FreeDOS runs: VANTORIS.COM under FreeDOS, booted in qemu, against
// the native tool. --native=, --example=, --com= and --boot= name the
// native tool, the example's generator, VANTORIS.COM and the FreeDOS
// boot floppy (never written: each session boots a copy);
// --native-show=, --show-com=, --native-plan=, --plan-com= and --errto=
// the native viewer, VANSHOW.COM, the native dry run, VANPLAN.COM and
// ERRTO.COM; --room= ROOM.COM; --criterr= CRITERR.COM; --hold=
// HOLD.COM; --fake-dos= FAKEDOS.COM.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "freedos/freedos_boot.hpp"
#include "freedos/freedos_paths.hpp"

freedos_paths paths;

std::string session_folder(const std::string &name)
{
    std::string dir = paths.work + "/" + name;
    std::filesystem::create_directories(dir);
    return dir;
}

int main(int argc, char **argv)
{
    std::string com;
    std::string show_com;
    std::string plan_com;
    std::string errto;
    std::string room;
    std::string criterr;
    std::string hold;
    std::string fake_dos;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        for (auto [flag, value] : {std::pair{"--native=", &paths.native_tool},
                                   {"--example=", &paths.example_tool},
                                   {"--com=", &com},
                                   {"--native-show=", &paths.native_show},
                                   {"--show-com=", &show_com},
                                   {"--native-plan=", &paths.native_plan},
                                   {"--plan-com=", &plan_com},
                                   {"--errto=", &errto},
                                   {"--room=", &room},
                                   {"--criterr=", &criterr},
                                   {"--hold=", &hold},
                                   {"--fake-dos=", &fake_dos},
                                   {"--boot=", &freedos_boot_image}})
            if (arg.rfind(flag, 0) == 0)
                *value = arg.substr(std::strlen(flag));
    }
    testing::InitGoogleTest(&argc, argv);
    for (auto [path, image] : {std::pair{&com, &paths.com},
                               {&show_com, &paths.show_com},
                               {&plan_com, &paths.plan_com},
                               {&errto, &paths.errto},
                               {&room, &paths.room},
                               {&criterr, &paths.criterr},
                               {&hold, &paths.hold},
                               {&fake_dos, &paths.fake_dos}})
        if (file_exists(*path))
            *image = read_bytes(*path);
    paths.work = make_scratch_dir();
    // The native tool runs as an ordinary user in folders of this one.
    std::filesystem::permissions(paths.work, std::filesystem::perms::all);
    // mtools on a partition of a disk image takes it as it is.
    setenv("MTOOLS_SKIP_CHECK", "1", 1);
    int status = RUN_ALL_TESTS();
    remove_tree(paths.work);
    return status;
}
