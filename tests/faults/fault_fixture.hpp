// The files every fault test starts from, in a fresh folder: a conf data
// file of ten confs of 548 bytes whose conf 5, the template, has the path
// C:\CONFS\5, and an extension file of ten confs. New confs start at 10.
#ifndef VANTORIS_TESTS_FAULTS_FAULT_FIXTURE_HPP
#define VANTORIS_TESTS_FAULTS_FAULT_FIXTURE_HPP

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/conf_fixture.hpp"
#include "support/conf_model.hpp"
#include "support/progress.hpp"
#include "support/scratch.hpp"

extern const std::string banner;

constexpr int template_conf = 5;
constexpr int first_conf = 10;

// "NAME0000", "NAME0001", ...: names whose confs can be told apart.
std::vector<std::string> conf_names(std::size_t count);
// The names as DOS text, one a line.
std::string list_text(const std::vector<std::string> &names);

// Conf n's path as the template's path gives it.
std::string conf_path(std::int64_t conf);

// Polls until done() holds; false when the deadline passes first.
bool wait_until(const std::function<bool()> &done,
                std::chrono::milliseconds deadline = std::chrono::seconds(60));

class fault_test : public conf_fixture {
protected:
    void SetUp() override;

    // The five arguments, with list as the conf list.
    std::vector<std::string> args(const std::string &list) const;

    // The files as they should be after the first count names made their
    // confs from conf 10 on.
    conf_files after(const std::vector<std::string> &names, std::size_t count) const;

    conf_files files_now() const;

    // A copy of program in the scratch folder, which an ordinary user may
    // enter and run it from, as the build folder may not allow.
    std::string run_by_anyone(const std::string &program) const;

    conf_files before;
};

#endif
