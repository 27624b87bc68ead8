#pragma once
// EventLog: a target for designer-bound events that shows what happened in a headless run.
// Write(text) logs `text` at info level, prefixed with the object's path, so a level can bind
// any event (a save point's resume, a door opening) to a visible line without code.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace platform {

class EventLog : public Component {
public:
    int written = 0;  // lines written so far (observable in state dumps)

    void Write(std::string text);

    PLATFORM_TYPE(EventLog) {
        FIELD(written, kRuntime);
        OPERATION(Write);
    }
};

}  // namespace platform
