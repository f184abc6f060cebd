// Test entry point: --tool=PATH, --show=PATH and --plan=PATH name the
// built tool, the conf viewer and the dry run for the tests that run them
// as real processes.
#include <cstring>
#include <gtest/gtest.h>

#include "support/process.hpp"

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--tool=", 7) == 0)
            tool_path = argv[i] + 7;
        else if (std::strncmp(argv[i], "--show=", 7) == 0)
            show_path = argv[i] + 7;
        else if (std::strncmp(argv[i], "--plan=", 7) == 0)
            plan_path = argv[i] + 7;
    return RUN_ALL_TESTS();
}
