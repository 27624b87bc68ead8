#pragma once
// A test's own temporary folder (named after the test suite and the process) and one run of the
// runner captured as text: the fixture of the runner and designer-tool tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/level/Runner.h"

class RunnerFolder : public ::testing::Test {
public:
    std::filesystem::path dir;

    void SetUp() override {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        dir = std::filesystem::path(::testing::TempDir()) / (suite + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    static int run(const platform::RunOptions& o, std::string& out, std::string& err) {
        std::ostringstream os, es;
        int code = platform::runLevel(o, os, es);
        out = os.str();
        err = es.str();
        return code;
    }
};
