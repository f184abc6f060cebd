// Test entry point: --tool=PATH names the built tool for the tests that
// run it as a real process.
#include <cstring>
#include <gtest/gtest.h>

#include "support/process.hpp"

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--tool=", 7) == 0)
            tool_path = argv[i] + 7;
    return RUN_ALL_TESTS();
}
