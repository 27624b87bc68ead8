#pragma once
// What the game's test programs share: the frame length they tick at, a runtime with every
// standard service installed and the game's project settings, and a named audio clip of a
// given length.
#include <memory>
#include <string>

#include "ProjectSettings.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/services/StandardServices.h"

namespace testsupport {

inline constexpr double kFrame = 1.0 / 60.0;

inline platform::RuntimeSettings standardSettings() {
    platform::RuntimeSettings s;
    s.installServices = &platform::installStandardServices;
    s.project = Corvane::projectSettings();
    return s;
}

inline platform::AudioClipRef makeClip(std::string name, float length = 0.1f) {
    auto c = std::make_shared<platform::AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

}  // namespace testsupport
