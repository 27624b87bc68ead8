/*
 * Builds a whole runtime for one test and gives it three small components, Door, Lamp and Gate,
 * whose fields and operations are declared to the reflection system. LevelWorld hands
 * installTestServices to the runtime through its settings, registers the platform's components and
 * then the test ones, and resets the creation counters; after that, load can be called with a
 * level's text. The counters are static and so shared by worlds alive at the same time:
 * constructing a second world zeroes what the first one counted.
 */
#pragma once
// A runtime with the services the level loader feeds and a few small components covering every
// kind of field, for the level and input-script tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/level/LevelLoader.h"
#include "platform/services/Modules.h"

namespace leveltest {

using namespace platform;

enum class DoorMode { Swing = 0, Slide = 1 };
}  // namespace leveltest

// The macro is used at global scope with a qualified name, so the namespace is closed above it and
// opened again below. The numbers repeat the enumerator values and have to change together with
// them.
PLATFORM_ENUM_NAMES(leveltest::DoorMode, {"Swing", 0}, {"Slide", 1});

namespace leveltest {
using namespace platform;

struct Hinge {
    float stiffness = 1.0f;
    Vec3 axis = Vec3::up();
    PLATFORM_TYPE(Hinge) {
        FIELD(stiffness);
        FIELD(axis);
    }
};

// Counts its hooks so tests can see that a rejected level ran none of them.
struct Door : Component {
    static inline int created = 0;
    float OpenAngle = 90.0f;
    int code = 0;
    bool locked = false;
    double weight = 0;
    std::string label;
    DoorMode mode = DoorMode::Swing;
    Vec2 handle;
    Vec3 offset;
    Quat turn;
    Color tint = Color::white();
    Curve swing;
    LayerMaskField blocks = 0;
    std::vector<int> codes;
    std::vector<Hinge> hinges;
    Hinge mainHinge;
    Ref<SceneObject> target;
    Ref<Door> partner;
    AudioClipRef creak;
    SpriteRef icon;
    MaterialRef paint;
    Event onOpen;
    int opened = 0;                   // run-time
    int lastCode = 0;                 // run-time
    float partnerAngleAtCreate = -1;  // run-time: what onCreate saw of its partner

    std::vector<SceneObject*> selections;  // what Select was given, in order
    Door* paired = nullptr;                // what Pair was last given

    void OpenDoor() { ++opened; }
    void SetCode(int c) { lastCode = c; }
    void Select(SceneObject* o) { selections.push_back(o); }
    void Pair(Door* d) { paired = d; }
    void onCreate() override {
        ++created;
        // Shows how far loading had got when this hook ran. If a level gives the partner an
        // OpenAngle of 30, this stores 30 when the partner's fields were filled first and 90 when
        // it still had its default; -1 remains when no partner was set.
        if (partner) partnerAngleAtCreate = partner->OpenAngle;
    }

    PLATFORM_TYPE(Door) {
        FIELD(OpenAngle);
        FIELD(code);
        FIELD(locked);
        FIELD(weight);
        FIELD(label);
        FIELD(mode);
        FIELD(handle);
        FIELD(offset);
        FIELD(turn);
        FIELD(tint);
        FIELD(swing);
        FIELD(blocks);
        FIELD(codes);
        FIELD(hinges);
        FIELD(mainHinge);
        FIELD(target);
        FIELD(partner);
        FIELD(creak);
        FIELD(icon);
        FIELD(paint);
        FIELD(onOpen);
        // These three are written by the component itself while it runs. The selections and paired
        // members are not declared here at all, so tests read them directly.
        FIELD(opened, kRuntime);
        FIELD(lastCode, kRuntime);
        FIELD(partnerAngleAtCreate, kRuntime);
        OPERATION(OpenDoor);
        OPERATION(SetCode);
        OPERATION(Select);
        OPERATION(Pair);
    }
};

// Takes its operation arguments as handles.
struct Lamp : Component {
    float intensity = 1.0f;
    Ref<SceneObject> followed;
    Ref<Door> aimedAt;
    // Door's Select and Pair take raw pointers to the same kinds of target, so between them the
    // two components cover both pointer and Ref parameters.
    void Follow(Ref<SceneObject> o) { followed = o; }
    void Aim(Ref<Door> d) { aimedAt = d; }
    PLATFORM_TYPE(Lamp) {
        FIELD(intensity);
        OPERATION(Follow);
        OPERATION(Aim);
    }
};

// Required references and cross-field rules, in itself and in a record it holds.
struct Span {
    float from = 0, to = 1;
    void checkOrder(CheckReport& report) const {
        // The negated comparison also faults a NaN bound, since comparing with NaN yields false.
        // Equal bounds fail as well: 1 and 1 is a fault, 0 and 1 passes.
        if (!(from < to)) report.fault("to", "must be greater than from");
        // Independent of the order check: -2 to 3 is well ordered and draws only this warning.
        if (from < 0) report.warning("from", "is below zero");
    }
    PLATFORM_TYPE(Span) {
        FIELD(from);
        FIELD(to);
        CHECK_RULES(checkOrder);
    }
};

struct Gate : Component {
    Ref<SceneObject> frame;
    Ref<Lamp> lamp;
    AudioClipRef chime;
    std::vector<Ref<SceneObject>> waypoints;
    std::string keyName;
    Event onOpen;
    Span travel;
    float width = 1;
    Ref<SceneObject> optionalSign;  // not required: may stay unset
    static inline int created = 0;
    void onCreate() override { ++created; }
    void checkWidth(CheckReport& report) const {
        // Negated for NaN as in Span: 0, -1 and NaN are faults.
        if (!(width > 0)) report.fault("width", "must be positive");
    }
    PLATFORM_TYPE(Gate) {
        FIELD(frame, kRequired);
        FIELD(lamp, kRequired);
        FIELD(chime, kRequired);
        FIELD(waypoints, kRequired);
        FIELD(keyName, kRequired);
        FIELD(onOpen, kRequired);
        FIELD(travel);
        FIELD(width);
        FIELD(optionalSign);
        CHECK_RULES(checkWidth);
    }
};

inline void installTestServices(Runtime& rt) {
    installPhysicsServices(rt);
    installNavigationServices(rt);
    installAnimationServices(rt);
    installInputServices(rt);
    installUiServices(rt);
    installLevelServices(rt);
}

struct LevelWorld {
    std::unique_ptr<Runtime> rt;
    LevelWorld() {
        RuntimeSettings s;
        s.installServices = &installTestServices;
        rt = std::make_unique<Runtime>(s);
        registerPhysicsComponents(rt->registry());
        registerNavigationComponents(rt->registry());
        registerAnimationComponents(rt->registry());
        rt->registry().add<Door>();
        rt->registry().add<Lamp>();
        rt->registry().add<Gate>();
        // The counters outlive each world, so without this reset a test would also count what
        // earlier tests in the same process created.
        Door::created = 0;
        Gate::created = 0;
    }
    // The loader's messages start with this name, and tests that compare whole error lines depend
    // on it.
    LevelLoadResult load(const std::string& text) { return loadLevelText(*rt, text, "test.json"); }
};

}  // namespace leveltest
