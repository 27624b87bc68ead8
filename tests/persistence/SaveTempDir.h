#pragma once
// A fresh temporary folder per test, removed afterwards, and the store file in it.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace savetests {

struct SaveTempDir {
    std::filesystem::path dir;
    explicit SaveTempDir(const std::string& tag)
        : dir(std::filesystem::temp_directory_path() / ("corvane-saves-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SaveTempDir() { std::filesystem::remove_all(dir); }
    std::string store() const { return (dir / "preferences.db").string(); }
};

}  // namespace savetests
