#pragma once
// changrsceane: a zone (on an object with a trigger volume) that is the way out of a level: the
// player walking in loads the scene named LoadLevel in place of the current one, at the end of
// the frame. Nothing is saved first and there is no fade; any other collider is ignored. An
// unknown scene name is refused by the runtime (with its log line) and the level goes on.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Corvane {

class changrsceane : public platform::Component {
public:
    std::string LoadLevel;  // scene name in the catalogue

    void onTriggerEnter(platform::Collider& other) override;

    PLATFORM_TYPE(changrsceane) { FIELD(LoadLevel); }
};

}  // namespace Corvane
