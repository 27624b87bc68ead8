// Every scene-wide singleton of the game registers through SceneInstance: a second live one is
// reported and takes over, and Instance reads as none once the one in charge is destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hud/GameOver.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "player/JoystickInput.h"
#include "player/TouchCameraInput.h"
#include "support/GameScene.h"

using namespace platform;
using namespace Corvane;
using testsupport::GameScene;

namespace {

// Wraps one component class behind plain functions, so that a single loop can test classes with no
// common Instance member.
struct Singleton {
    std::string type;
    std::function<Component*()> instance;
    std::function<Component&(SceneObject&)> add;
};

template <class T>
Singleton singleton() {
    // Instance is read at each call, so the row reports whichever one is in charge at that moment.
    return {std::string(T::kTypeName), [] { return static_cast<Component*>(T::Instance.get()); },
            [](SceneObject& o) -> Component& { return o.addComponent<T>(); }};
}

// rfind with position 0 can match only at the start of the text, so this is a prefix test and the
// rest of the message is free to vary.
bool loggedError(Runtime& rt, const std::string& start) {
    for (const LogLine& l : rt.log().captured())
        if (l.level == LogLevel::Error && l.text.rfind(start, 0) == 0) return true;
    return false;
}

TEST(SceneSingletons, ASecondOneIsReportedTakesOverAndNoneIsLeftOnceItGoes) {
    const Singleton rows[] = {
        singleton<CorvaneFPSController>(),
        singleton<gc_StateManager>(),
        singleton<gc_AmmoManager>(),
        singleton<Inventory>(),
        singleton<PowerupsManager>(),
        singleton<gc_PlayerHealthManager>(),
        singleton<GameOver>(),
        singleton<gc_PlayerDialoguesManager>(),
        singleton<TouchCameraInput>(),
        singleton<JoystickInput>(),
    };
    for (const Singleton& row : rows) {
        SCOPED_TRACE(row.type);
        GameScene s;
        // GameScene may already hold this type, and adding another would make the first one a
        // duplicate itself.
        if (!row.instance()) row.add(s.rt.createObject("First " + row.type));
        Component* first = row.instance();
        ASSERT_NE(first, nullptr);
        // Drops earlier output, so the error found below comes from the second instance.
        s.rt.log().clearCaptured();

        SceneObject& holder = s.rt.createObject("Second " + row.type);
        Component& second = row.add(holder);
        EXPECT_EQ(row.instance(), &second);
        EXPECT_TRUE(loggedError(s.rt, row.type + ": a second instance on \"Second " + row.type +
                                          "\" while the one on \"" + first->object().path() + "\" is alive"));

        s.rt.destroy(holder);
        // The destruction is seen after a tick.
        s.frames(1);
        // Charge does not fall back to the first one, although it is still alive.
        EXPECT_EQ(row.instance(), nullptr);
    }
}

}  // namespace
