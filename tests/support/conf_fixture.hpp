// A test on real conf files: a fresh scratch folder holding the conf
// data file, the extension file and the conf list, removed afterwards.
#ifndef VANTORIS_TESTS_CONF_FIXTURE_HPP
#define VANTORIS_TESTS_CONF_FIXTURE_HPP

#include <gtest/gtest.h>
#include <string>

#include "support/conf_model.hpp"
#include "support/missing_files.hpp"
#include "support/scratch.hpp"

class conf_fixture : public testing::Test {
protected:
    void SetUp() override
    {
        dir = make_scratch_dir();
        data_path = dir + "/cnames.@@@";
        ext_path = dir + "/cnames.add";
        list_path = dir + "/conflist";
    }
    void TearDown() override { remove_tree(dir); }

    void lay_out(const conf_files &files, const bytes &list)
    {
        write_bytes(data_path, files.data);
        write_bytes(ext_path, files.ext);
        write_bytes(list_path, list);
    }

    // The same, less the files a refused run is to find missing.
    void lay_out(const conf_files &files, const bytes &list, unsigned missing)
    {
        lay_out(files, list);
        if ((missing & data_file_missing) != 0)
            remove_tree(data_path);
        if ((missing & ext_file_missing) != 0)
            remove_tree(ext_path);
        if ((missing & list_missing) != 0)
            remove_tree(list_path);
    }

    void expect_files(const conf_files &files)
    {
        EXPECT_EQ(read_bytes(data_path), files.data) << "conf data file";
        EXPECT_EQ(read_bytes(ext_path), files.ext) << "conf extension file";
    }

    std::string dir, data_path, ext_path, list_path;
};

#endif
