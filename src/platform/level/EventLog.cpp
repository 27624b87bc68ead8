/*
 * Counts the message, then logs it at info level behind the object's path.
 */
#include "platform/level/EventLog.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {

void EventLog::Write(std::string text) {
    ++written;
    world().log().info(object().path() + ": " + text);
}

}  // namespace platform
