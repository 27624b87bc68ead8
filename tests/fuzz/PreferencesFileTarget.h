#pragma once
// Fuzz target for the preferences store file: the bytes are written as the store file, which is
// then opened the way the game opens it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"

namespace fuzzing {

namespace prefsdetail {
inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace prefsdetail

// Nothing of the user's is lost: a file the store does not use is left byte for byte, and a
// file it moves aside keeps its bytes under the announced name. A store in use takes a write
// and gives it back after a reopen. Accepted: the file was opened as it was.
inline bool preferencesFile(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("corvane-fuzz-prefs-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "preferences.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    bool accepted = false;
    {
        platform::Preferences prefs;
        const bool opened = platform::StoreHost::openFile(prefs, file.string());
        const std::string& aside = prefs.movedAsidePath();
        if (!opened && prefsdetail::readAll(file) != bytes) __builtin_trap();
        if (!aside.empty() && prefsdetail::readAll(aside) != bytes) __builtin_trap();
        if (opened != prefs.fileBacked()) __builtin_trap();
        if (opened) {
            prefs.setInt("fuzz.check", 12345);
            if (!prefs.flush()) __builtin_trap();
            platform::StoreHost::closeFile(prefs);
            platform::Preferences again;
            if (!platform::StoreHost::openFile(again, file.string()) || !again.movedAsidePath().empty())
                __builtin_trap();
            if (again.getInt("fuzz.check") != 12345) __builtin_trap();
        }
        accepted = opened && aside.empty();
    }
    fs::remove_all(dir, ec);
    return accepted;
}

}  // namespace fuzzing
