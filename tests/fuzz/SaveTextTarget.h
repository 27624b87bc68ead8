#pragma once
// Fuzz target for the save text read into a record shaped like the player's saved record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/JsonSerializer.h"
#include "platform/json/SaveFixture.h"

namespace fuzzing {

// A rejected text leaves the record exactly as it was (and says why); an accepted one reads back
// from its own written form to the same record.
inline bool saveText(const std::uint8_t* data, std::size_t size) {
    savetest::SaveScene scene;
    savetest::Saver& saver = scene.saver;
    const std::string before = platform::toJson(saver);
    if (before.empty()) __builtin_trap();
    std::string error;
    const bool ok = platform::fromJson(std::string_view(reinterpret_cast<const char*>(data), size), saver, &error);
    if (!ok) {
        if (error.empty() || platform::toJson(saver) != before) __builtin_trap();
        if (!saver.InvokeOnResumeEvent || saver.resumeTimer != 3.0f) __builtin_trap();  // never-saved fields
        return false;
    }
    const std::string written = platform::toJson(saver, &error);
    if (written.empty()) __builtin_trap();
    if (!platform::fromJson(written, saver, &error) || platform::toJson(saver) != written) __builtin_trap();
    return true;
}

}  // namespace fuzzing
