/*
 * Drives a Runtime by hand, one tick at a time, and checks what it promises about component
 * lifecycles, routines, delayed calls, destruction, cloning, scene loads and time, along with
 * transforms, random numbers and clamping. Small components serve as instruments: some write their
 * hooks to a journal or count routine steps, others carry references and events that a clone has
 * to copy. Journals and counters that are read after their component is gone live in the test,
 * outside the runtime. Tests build their own Runtime, but the singleton's Instance is static and
 * has to be cleared by the test that uses it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Runtime.h"

using namespace platform;

namespace {

// Shorter than the 0.02 s physics step, so some ticks run no physics step at all.
constexpr double kFrame = 1.0 / 60.0;

// Records the lifecycle calls it receives into a shared journal.
struct Probe : Component {
    // While this is null the hooks leave no trace, so a test chooses from which moment on it
    // records.
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    // Per-frame hooks are counted instead of noted, which keeps the journal short enough to
    // compare as a whole.
    int frames = 0, physics = 0, afterUpdates = 0;
    void note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++physics; }
    void onAfterUpdate() override { ++afterUpdates; }
    void onDestroy() override { note("destroy"); }

    // The label is a described field, which is how a clone comes to carry its template's label.
    PLATFORM_TYPE(Probe) { FIELD(label); }
};

// A probe that also hosts an endless routine.
struct Spinner : Probe {
    // Points at a counter in the test, which can still be read once the spinner is gone. It must
    // be set before the routine starts, because spin writes through it at once.
    int* steps = nullptr;
    Routine spin() {
        for (;;) {
            ++*steps;
            co_await nextFrame();
        }
    }
    PLATFORM_TYPE(Spinner) {}
};

// A routine host that counts its routine's progress.
struct Ticker : Component {
    int steps = 0;
    int* stepsSeen = nullptr;  // a copy of `steps` that outlives the component
    std::vector<std::string>* journal = nullptr;
    // Counts before it waits, so starting the routine already gives 1 and each frame it is resumed
    // in adds 1.
    Routine countFrames() {
        for (;;) {
            ++steps;
            if (stepsSeen) *stepsSeen = steps;
            co_await nextFrame();
        }
    }
    // The text is taken by value because the routine outlives the call: a reference to the
    // caller's temporary would dangle after the wait.
    Routine waitThenNote(double seconds, std::string text) {
        co_await waitSeconds(seconds);
        if (journal) journal->push_back(text);
    }
    Routine nested(std::string text) {
        if (journal) journal->push_back(text + ":begin");
        // Waits for a whole child routine, not for a time. The ":end" note can follow only when
        // the child has written its own.
        co_await waitThenNote(0.1, text + ":child");
        if (journal) journal->push_back(text + ":end");
    }
    Routine failing() {
        // The wait moves the throw out of startRoutine and into a later tick, where the runtime is
        // the one to handle it.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

// Carries an object reference, a component reference and a plain value, the three kinds of field
// the clone tests compare.
struct Holder : Component {
    Ref<SceneObject> target;
    Ref<Probe> probe;
    int value = 0;
    PLATFORM_TYPE(Holder) {
        FIELD(target);
        FIELD(probe);
        FIELD(value);
    }
};

struct StartSpy : Component {
    int seen = -1;
    // Reads the value at start, so it tells whether a field filled after cloning was seen in time;
    // -1 means that start has not run. The object must have a Holder, since the result is used
    // unchecked.
    void onStart() override { seen = object().getComponent<Holder>()->value; }
    PLATFORM_TYPE(StartSpy) {}
};

// A designer-bound event target, and an owner of events (one direct, one inside a list of records).
struct Door : Component {
    int opened = 0;
    void Open() { ++opened; }
    // Registers Open under its name, which is how the event bindings in the clone test refer to
    // it.
    PLATFORM_TYPE(Door) { OPERATION(Open); }
};
struct Switch : Component {
    // The entry has a description of its own, so that cloning can reach the event inside each list
    // element.
    struct Entry {
        int id = 0;
        Event onPress;
        PLATFORM_TYPE(Entry) {
            FIELD(id);
            FIELD(onPress);
        }
    };
    Event onToggle;
    std::vector<Entry> entries;
    PLATFORM_TYPE(Switch) {
        FIELD(onToggle);
        FIELD(entries);
    }
};

// A singleton in the game's style: Instance set at creation, reads as none once destroyed.
struct Manager : Component {
    // Static, so it is shared by all runtimes in the process and outlives each of them.
    static inline Ref<Manager> Instance;
    bool refused = false;
    void onCreate() override {
        // A newcomer that finds a living instance marks itself and leaves Instance alone. It does
        // not destroy itself, so a test can still find it and read refused.
        if (Instance) {
            refused = true;
            return;
        }
        Instance = this;
    }
    PLATFORM_TYPE(Manager) {}
};

RuntimeSettings bare() {
    RuntimeSettings s;
    return s;
}

}  // namespace

TEST(RuntimeCore, LifecycleOrderAndStartAfterAllCreations) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
    Runtime rt(bare());
    // The batch holds the creation hooks back until endBatch. Without it they would run inside
    // addComponent, before the journal and label are set, and "a:create" would be missing.
    rt.beginBatch();
    auto& a = rt.createObject("A");
    auto& pa = a.addComponent<Probe>();
    pa.journal = &j;
    pa.label = "a";
    auto& b = rt.createObject("B");
    auto& pb = b.addComponent<Probe>();
    pb.journal = &j;
    pb.label = "b";
    rt.endBatch();
    rt.tick(kFrame);
    // Creation and enabling go component by component, while both starts wait for the first tick,
    // when all objects exist.
    std::vector<std::string> expected{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start"};
    EXPECT_EQ(j, expected);
    EXPECT_EQ(pa.frames, 1);
    EXPECT_EQ(pa.afterUpdates, 1);
}

TEST(RuntimeCore, RoutineSurvivesDisableButDiesWithDeactivation) {
    Runtime rt(bare());
    auto& o = rt.createObject("host");
    auto& t = o.addComponent<Ticker>();
    t.startRoutine(t.countFrames());
    EXPECT_EQ(t.steps, 1);  // ran at once up to its first wait
    rt.tick(kFrame);
    EXPECT_EQ(t.steps, 2);
    t.setEnabled(false);
    rt.tick(kFrame);
    EXPECT_EQ(t.steps, 3);  // disabled host: the routine keeps running
    o.setActive(false);
    rt.tick(kFrame);
    o.setActive(true);
    rt.tick(kFrame);
    EXPECT_EQ(t.steps, 3);  // stopped by the deactivation, not resumed on reactivation
    EXPECT_EQ(t.runningRoutineCount(), 0u);
}

TEST(RuntimeCore, StartingRoutineOnInactiveObjectDoesNothing) {
    Runtime rt(bare());
    auto& o = rt.createObject("host");
    auto& t = o.addComponent<Ticker>();
    o.setActive(false);
    // Calling countFrames only makes the routine; its body runs when it is started. Steps stays 0
    // because the refused start does not reach even the first wait.
    RoutineHandle h = t.startRoutine(t.countFrames());
    EXPECT_FALSE(h.running());
    EXPECT_EQ(t.steps, 0);
}

TEST(RuntimeCore, SameFrameRoutinesResumeInStartOrderAndNestedContinueSameFrame) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
    Runtime rt(bare());
    auto& o = rt.createObject("host");
    auto& t = o.addComponent<Ticker>();
    t.journal = &j;
    t.startRoutine(t.waitThenNote(0.05, "first"));
    t.startRoutine(t.waitThenNote(0.05, "second"));
    t.startRoutine(t.nested("n"));
    // Ten frames are about 0.167 s, enough for both the 0.05 s and the 0.1 s waits.
    for (int i = 0; i < 10; ++i) rt.tick(kFrame);
    // "n:begin" comes first although its routine was started last, because a routine runs to its
    // first wait inside startRoutine. "n:child" and "n:end" are due later, at 0.1 s.
    std::vector<std::string> expected{"n:begin", "first", "second", "n:child", "n:end"};
    EXPECT_EQ(j, expected);
}

TEST(RuntimeCore, WaitSecondsResumesOnFirstFrameReachingTheDuration) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
    Runtime rt(bare());
    auto& o = rt.createObject("host");
    auto& t = o.addComponent<Ticker>();
    t.journal = &j;
    t.startRoutine(t.waitThenNote(0.5, "done"));
    int frames = 0;
    // The limit turns a wait that never ends into a failed check instead of a hang.
    while (j.empty() && frames < 100) {
        rt.tick(0.1);
        ++frames;
    }
    EXPECT_EQ(frames, 5);  // 0.1 × 5 reaches 0.5 despite float rounding
}

TEST(RuntimeCore, FailingRoutineIsLoggedAndEndsAlone) {
    Runtime rt(bare());
    auto& o = rt.createObject("host");
    auto& t = o.addComponent<Ticker>();
    // Started ahead of the counter, so in the first tick the throw comes before the counter's turn
    // and must not cost it that step.
    t.startRoutine(t.failing());
    t.startRoutine(t.countFrames());
    rt.tick(kFrame);
    rt.tick(kFrame);
    // One step at the start and one in each of the two ticks.
    EXPECT_EQ(t.steps, 3);
    ASSERT_FALSE(rt.log().captured().empty());
    EXPECT_NE(rt.log().captured().back().text.find("boom"), std::string::npos);
    EXPECT_EQ(t.runningRoutineCount(), 1u);
}

TEST(RuntimeCore, DelayedCallsByName) {
    Runtime rt(bare());
    auto& o = rt.createObject("fuse");
    auto& t = o.addComponent<Ticker>();
    int fired = 0;
    // Two pending calls with one name both fire.
    t.invoke("OnDetonate", 0.1f, [&] { ++fired; });
    t.invoke("OnDetonate", 0.2f, [&] { ++fired; });
    // Twenty frames are about 0.33 s, past both delays.
    for (int i = 0; i < 20; ++i) rt.tick(kFrame);
    EXPECT_EQ(fired, 2);

    // One cancel removes both.
    t.invoke("OnDetonate", 0.1f, [&] { ++fired; });
    t.invoke("OnDetonate", 0.2f, [&] { ++fired; });
    // Shows that calls were really pending, so the unchanged count below is due to the cancel.
    EXPECT_TRUE(t.isInvoking("OnDetonate"));
    t.cancelInvoke("OnDetonate");
    for (int i = 0; i < 20; ++i) rt.tick(kFrame);
    EXPECT_EQ(fired, 2);

    // They fire while the object is inactive.
    t.invoke("Later", 0.05f, [&] { ++fired; });
    // Delayed calls differ here from routines, which end when their object is deactivated.
    o.setActive(false);
    for (int i = 0; i < 10; ++i) rt.tick(kFrame);
    EXPECT_EQ(fired, 3);
}

TEST(RuntimeCore, ACallCancelledByAnEarlierOneDueInTheSameFrameDoesNotRun) {
    // A (on `first`) and B (on `second`, which is `first` itself or another host) are due in the
    // same frame; A runs first and cancels.
    struct Row {
        const char* what;
        void (*cancel)(Ticker& first, Ticker& second);
        // Two expectations per row, because a cancel reaches only the calls of the component it is
        // made on. In the first row A's host cancels "B": on a shared host that removes the call
        // (0 runs), while on separate hosts there is no "B" to remove and it runs once.
        int runsOfBOnTheSameHost, runsOfBOnAnotherHost;
    };
    const Row rows[] = {
        {"A's host cancels B by name", [](Ticker& first, Ticker&) { first.cancelInvoke("B"); }, 0, 1},
        {"A's host cancels all", [](Ticker& first, Ticker&) { first.cancelAllInvokes(); }, 0, 1},
        {"B's host cancels B by name", [](Ticker&, Ticker& second) { second.cancelInvoke("B"); }, 0, 0},
        {"B's host cancels all", [](Ticker&, Ticker& second) { second.cancelAllInvokes(); }, 0, 0},
        {"B's host cancels another name", [](Ticker&, Ticker& second) { second.cancelInvoke("C"); }, 1, 1},
        {"A cancels its own name", [](Ticker& first, Ticker&) { first.cancelInvoke("A"); }, 1, 1},
    };
    for (const Row& r : rows) {
        for (bool sameHost : {true, false}) {
            SCOPED_TRACE(std::string(r.what) + (sameHost ? ", B on the same host" : ", B on another host"));
            Runtime rt(bare());
            auto& first = rt.createObject("Bullet").addComponent<Ticker>();
            // With sameHost both references name one Ticker, so the same code below covers both
            // layouts.
            auto& second = sameHost ? first : rt.createObject("Menu").addComponent<Ticker>();
            int runsOfB = 0;
            // A is scheduled first with the same delay as B, which puts it first within the shared
            // frame.
            first.invoke("A", 0.05f, [&] { r.cancel(first, second); });
            second.invoke("B", 0.05f, [&] { ++runsOfB; });
            for (int i = 0; i < 10; ++i) rt.tick(kFrame);
            EXPECT_EQ(runsOfB, sameHost ? r.runsOfBOnTheSameHost : r.runsOfBOnAnotherHost);
            // True in each row for a different reason: B has either run or been cancelled, and in
            // both cases it is no longer pending.
            EXPECT_FALSE(second.isInvoking("B"));
        }
    }
}

TEST(RuntimeCore, DestroyCancelsDelayedCallsAndRefsReadAsNone) {
    Runtime rt(bare());
    auto& o = rt.createObject("fuse");
    // The child is never destroyed directly; its reference must go empty because its parent goes.
    auto& child = rt.createObject("child", &o);
    auto& t = o.addComponent<Ticker>();
    int fired = 0;
    t.invoke("OnDetonate", 0.1f, [&] { ++fired; });
    t.invoke("OnDetonate", 0.1f, [&] {
        ++fired;
        o.destroy();
    });
    Ref<SceneObject> ref(&o), childRef(&child);
    Ref<Ticker> compRef(&t);
    // Both due in the same frame: the destroy requested by the first stops the second.
    t.invoke("First", 0.05f, [&] { o.destroy(); });
    for (int i = 0; i < 20; ++i) rt.tick(kFrame);
    // First destroys the object at about 0.05 s, so both "OnDetonate" calls, due at 0.1 s, are
    // dropped with their host.
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
}

TEST(RuntimeCore, DestroyIsDeferredToEndOfFrameAndIdempotent) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
    Runtime rt(bare());
    auto& o = rt.createObject("prop");
    auto& p = o.addComponent<Probe>();
    p.journal = &j;
    rt.tick(kFrame);
    Ref<SceneObject> ref(&o);
    o.destroy();
    o.destroy();
    EXPECT_TRUE(ref);  // still there until the end of the frame
    // Lookups by name stop finding the object as soon as its destroy is requested, although
    // references to it still hold.
    EXPECT_EQ(rt.find("prop"), nullptr);
    rt.tick(kFrame);
    EXPECT_FALSE(ref);
    // The second request must not lead to a second destroy hook.
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe:destroy"), 1);
}

TEST(RuntimeCore, AComponentWhoseDestroyIsStillPendingIsRetiredWhenTheRuntimeGoes) {
    // A component destroyed in the frame the runtime is torn down in (a test that ends right
    // after a kill) still gets its disable and destroy hooks, so services let go of it.
    std::vector<std::string> j;
    {
        Runtime rt(bare());
        auto& o = rt.createObject("turret");
        auto& p = o.addComponent<Probe>();
        p.journal = &j;
        rt.tick(kFrame);
        // No tick follows, so the hooks can come only from the runtime's own teardown at the end
        // of this block. The journal is declared outside so that it can be read afterwards.
        rt.destroy(p);
    }
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe:disable"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe:destroy"), 1);
}

TEST(RuntimeCore, DestroyWithDelay) {
    Runtime rt(bare());
    auto& o = rt.createObject("shell");
    Ref<SceneObject> ref(&o);
    rt.destroy(o, 0.5f);
    // The delay is 0.5 s: after 20 frames (0.33 s) the object must still be there, after 40 (0.67
    // s) it must be gone.
    for (int i = 0; i < 20; ++i) rt.tick(kFrame);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 20; ++i) rt.tick(kFrame);
    EXPECT_FALSE(ref);
}

TEST(RuntimeCore, RoutinesStopAsSoonAsTheirHostIsDestroyed) {
    // The destroy is requested before the tick, so the frame's routine phase comes before the
    // deferred destruction at its end: the routine must not get that one more step.
    struct Row {
        const char* what;
        void (*destroy)(Runtime&, SceneObject& parent, SceneObject& host, Ticker& ticker);
        // The count is 2 before the destroy, one from the start and one from the first tick. It
        // stays 2 if the routine was stopped in time and reaches 3 if it got another step.
        int stepsAfterOneFrame;
    };
    const Row rows[] = {
        {"host object", [](Runtime&, SceneObject&, SceneObject& host, Ticker&) { host.destroy(); }, 2},
        {"host component", [](Runtime&, SceneObject&, SceneObject&, Ticker& t) { t.destroy(); }, 2},
        {"ancestor", [](Runtime&, SceneObject& parent, SceneObject&, Ticker&) { parent.destroy(); }, 2},
        {"host object later", [](Runtime&, SceneObject&, SceneObject& host, Ticker&) { host.destroy(1.0f); }, 3},
        {"nothing", [](Runtime&, SceneObject&, SceneObject&, Ticker&) {}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Runtime rt(bare());
        auto& parent = rt.createObject("turret base");
        auto& host = rt.createObject("turret", &parent);
        auto& t = host.addComponent<Ticker>();
        int steps = 0;
        // The count is read through this pointer because in the first three rows the ticker no
        // longer exists after the tick.
        t.stepsSeen = &steps;
        t.startRoutine(t.countFrames());
        rt.tick(kFrame);
        ASSERT_EQ(steps, 2);
        r.destroy(rt, parent, host, t);
        rt.tick(kFrame);
        EXPECT_EQ(steps, r.stepsAfterOneFrame);
    }
}

TEST(RuntimeCore, EveryWayAComponentGoesDisablesThenDestroysItOnceAndEndsItsRoutines) {
    struct Row {
        const char* what;
        // Takes the owning pointer itself, so that the last row can end the runtime by resetting
        // it.
        void (*end)(std::unique_ptr<Runtime>&, SceneObject& parent, Spinner& spinner);
    };
    const Row rows[] = {
        {"its own destroy",
         [](std::unique_ptr<Runtime>& rt, SceneObject&, Spinner& s) {
             s.destroy();
             rt->tick(kFrame);
         }},
        {"its own timed destroy",
         [](std::unique_ptr<Runtime>& rt, SceneObject&, Spinner& s) {
             s.destroy(0.05f);
             // Ten frames, about 0.167 s, carry the 0.05 s delay well past its end.
             for (int i = 0; i < 10; ++i) rt->tick(kFrame);
         }},
        {"its object's destroy",
         [](std::unique_ptr<Runtime>& rt, SceneObject&, Spinner& s) {
             s.object().destroy();
             rt->tick(kFrame);
         }},
        {"an ancestor's destroy",
         [](std::unique_ptr<Runtime>& rt, SceneObject& parent, Spinner&) {
             parent.destroy();
             rt->tick(kFrame);
         }},
        {"a scene load",
         [](std::unique_ptr<Runtime>& rt, SceneObject&, Spinner&) {
             // Nothing here is marked to be kept alive, so the load removes the turret with the
             // rest of the old scene.
             rt->loadScene("Level");
             rt->tick(kFrame);
         }},
        {"the runtime's end", [](std::unique_ptr<Runtime>& rt, SceneObject&, Spinner&) { rt.reset(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
        int steps = 0;
        auto rt = std::make_unique<Runtime>(bare());
        rt->catalogue().add({"Level", 1, "level.json"});
        // Reports success without building anything, so the load goes through and adds nothing to
        // the journal.
        rt->setSceneBuilder([](Runtime&, const SceneEntry&) { return true; });
        auto& parent = rt->createObject("Turret base");
        auto& spinner = rt->createObject("Turret", &parent).addComponent<Spinner>();
        spinner.journal = &j;
        spinner.steps = &steps;
        spinner.startRoutine(spinner.spin());
        rt->tick(kFrame);
        // Drops the create, enable and start notes, leaving the journal to hold just what the
        // ending causes.
        j.clear();
        r.end(rt, parent, spinner);
        // Comparing the whole list checks the order and also that neither hook ran twice.
        EXPECT_EQ(j, (std::vector<std::string>{"probe:disable", "probe:destroy"}));
        // The last row has left no runtime to tick. From here on the spinner reference is dead in
        // all rows, so only the test's own journal and counter are read.
        if (!rt) continue;
        const int stepsAtEnd = steps;
        for (int i = 0; i < 3; ++i) rt->tick(kFrame);
        EXPECT_EQ(steps, stepsAtEnd);
        EXPECT_EQ(j.size(), 2u);
    }
}

TEST(RuntimeCore, CloneOfInactiveTemplateCreatesInsideActivate) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
    Runtime rt(bare());
    auto& tpl = rt.createObject("Zombie", &rt.levelTemplates());
    // Deactivated before the probe is added, so the template's creation hooks do not run, and the
    // clone comes out inactive too.
    tpl.setActive(false);
    auto& probe = tpl.addComponent<Probe>();
    probe.label = "zombie";
    auto& copy = rt.clone(tpl);
    EXPECT_EQ(copy.name(), "Zombie(Clone)");
    EXPECT_FALSE(copy.activeSelf());
    auto* cp = copy.getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->label, "zombie");
    // The copy is still inactive, so its creation is yet to come and the journal is attached in
    // time to catch it.
    cp->journal = &j;
    EXPECT_TRUE(j.empty());
    // A component added just before activation is visible to the creation step.
    struct Helper : Component {};
    copy.addComponent<Helper>();
    bool sawHelper = false;
    struct Checker : Component {
        bool* saw = nullptr;
        void onCreate() override { *saw = object().getComponent<Probe>() != nullptr; }
    };
    copy.addComponent<Checker>().saw = &sawHelper;
    copy.setActive(true);
    EXPECT_TRUE(sawHelper);
    ASSERT_GE(j.size(), 2u);
    // No tick has run: creation and enabling happen inside setActive, before it returns.
    EXPECT_EQ(j[0], "zombie:create");
    EXPECT_EQ(j[1], "zombie:enable");
}

TEST(RuntimeCore, CloneRemapsInnerReferencesAndStartsAfterCallerFilledFields) {
    Runtime rt(bare());
    auto& tpl = rt.createObject("Soldier", &rt.levelTemplates());
    auto& muzzle = rt.createObject("Muzzle", &tpl);
    auto& outside = rt.createObject("Outside");
    auto& h = tpl.addComponent<Holder>();
    auto& pr = muzzle.addComponent<Probe>();
    // Both references point inside the template, so in the copy they must lead to the copy's own
    // Muzzle. The second Holder refers to an object outside, which has no counterpart to switch
    // to.
    h.target = &muzzle;
    h.probe = &pr;
    h.value = 7;
    auto& other = tpl.addComponent<Holder>();
    other.target = &outside;

    tpl.addComponent<StartSpy>();
    auto& copy = rt.clone(tpl, Vec3{1, 2, 3}, Quat::identity());
    auto holders = copy.getComponents<Holder>();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->target.get(), copy.child("Muzzle"));
    EXPECT_EQ(holders[0]->probe.get(), copy.child("Muzzle")->getComponent<Probe>());
    EXPECT_EQ(holders[1]->target.get(), &outside);  // outside references stay
    EXPECT_EQ(copy.position(), (Vec3{1, 2, 3}));
    holders[0]->value = 42;  // the caller fills a field after cloning
    rt.tick(kFrame);
    // The spy reads the first Holder and sees 42, not the template's 7, because start waits for
    // the next tick and leaves the caller time to fill fields.
    EXPECT_EQ(copy.getComponent<StartSpy>()->seen, 42);
}

TEST(RuntimeCore, CloneCopiesDesignerBindingsIntoTheCopyButNoListenersAddedByCode) {
    Runtime rt(bare());
    auto& tpl = rt.createObject("Slot", &rt.levelTemplates());
    auto& innerDoor = rt.createObject("Lid", &tpl).addComponent<Door>();
    auto& outerDoor = rt.createObject("Gate").addComponent<Door>();
    auto& sw = tpl.addComponent<Switch>();
    // A binding names its target and the operation to call on it. One target lies inside the
    // template and one outside, to tell remapped references from kept ones.
    sw.onToggle.bindings.push_back({&innerDoor, "Open", {}});
    sw.onToggle.bindings.push_back({&outerDoor, "Open", {}});
    sw.entries.resize(1);
    sw.entries[0].onPress.bindings.push_back({&innerDoor, "Open", {}});
    int codeCalls = 0;
    // The listeners added by code count in a variable of this test, so a copy that carried them
    // along would give itself away in codeCalls.
    sw.onToggle.addListener([&] { ++codeCalls; });
    sw.entries[0].onPress.addListener([&] { ++codeCalls; });

    auto& copy = rt.clone(tpl);
    auto* copySwitch = copy.getComponent<Switch>();
    auto* copyDoor = copy.child("Lid")->getComponent<Door>();
    ASSERT_NE(copySwitch, nullptr);
    ASSERT_NE(copyDoor, nullptr);
    ASSERT_EQ(copySwitch->entries.size(), 1u);
    EXPECT_EQ(copySwitch->onToggle.listenerCount(), 2u);  // the two bindings only
    copySwitch->onToggle.invoke();
    copySwitch->entries[0].onPress.invoke();
    EXPECT_EQ(codeCalls, 0);
    // One call comes from onToggle and one from the list entry's onPress. The outer door is bound
    // to onToggle alone and gets one.
    EXPECT_EQ(copyDoor->opened, 2);  // remapped into the copy
    EXPECT_EQ(outerDoor.opened, 1);  // a target outside the template stays
    EXPECT_EQ(innerDoor.opened, 0);
    // The template keeps its own listeners.
    sw.onToggle.invoke();
    // The original still has its code listener next to its bindings, so one invoke raises
    // codeCalls and opens the template's own door.
    EXPECT_EQ(codeCalls, 1);
    EXPECT_EQ(innerDoor.opened, 1);
}

TEST(RuntimeCore, CloneKeepsEachChildsActiveFlagWhenASiblingIsBeingDestroyed) {
    // Children A, B (inactive), C, each with a grandchild whose flag differs from its parent's.
    for (const char* doomed : {"", "A", "B", "C"}) {
        // The empty name is the control round, in which no child is destroyed.
        SCOPED_TRACE(std::string("destroyed: ") + doomed);
        Runtime rt(bare());
        auto& root = rt.createObject("Shelf");
        for (const char* name : {"A", "B", "C"}) {
            auto& child = rt.createObject(name, &root);
            auto& grandchild = rt.createObject(std::string(name) + "1", &child);
            // A and C are active with an inactive grandchild, B is the reverse. If a skipped
            // sibling shifted the flags by one place, a neighbour's differing flag would show it.
            child.setActive(std::string(name) != "B");
            grandchild.setActive(std::string(name) == "B");
        }
        // Destruction waits for the end of the frame and no tick follows, so the doomed child is
        // still awaiting removal while its parent is cloned.
        if (*doomed) root.child(doomed)->destroy();
        auto& copy = rt.clone(root);
        for (const char* name : {"A", "B", "C"}) {
            if (std::string(name) == doomed) {
                EXPECT_EQ(copy.child(name), nullptr);
                continue;
            }
            SceneObject* original = root.child(name);
            SceneObject* copied = copy.child(name);
            ASSERT_NE(copied, nullptr) << name;
            EXPECT_EQ(copied->activeSelf(), original->activeSelf()) << name;
            ASSERT_NE(copied->child(std::string(name) + "1"), nullptr) << name;
            EXPECT_EQ(copied->child(std::string(name) + "1")->activeSelf(),
                      original->child(std::string(name) + "1")->activeSelf())
                << name;
        }
    }
}

TEST(RuntimeCore, CloneThroughAComponentReturnsTheCopysMatchingComponent) {
    Runtime rt(bare());
    auto& tpl = rt.createObject("Button", &rt.levelTemplates());
    tpl.addComponent<Ticker>();  // no registered description: not copied
    auto& first = tpl.addComponent<Holder>();
    first.value = 3;
    auto& removed = tpl.addComponent<Holder>();
    removed.value = 9;
    removed.destroy();  // being removed: not copied
    auto& last = tpl.addComponent<Holder>();
    last.value = 11;
    // The last Holder is the fourth component of the template but the second of the copy, because
    // the Ticker and the removed Holder are left out. Matching by plain position would miss it.
    for (const Holder* wanted : {&first, &last}) {
        SCOPED_TRACE(wanted->value);
        // The whole object is cloned and the result is the counterpart of the component passed in,
        // here told apart by value, 3 or 11.
        Holder& copy = rt.clone(*wanted);
        EXPECT_NE(&copy.object(), &tpl);
        EXPECT_EQ(copy.value, wanted->value);
    }
}

TEST(RuntimeCore, TinyTimeScaleStopsWaitsAndPhysicsButNotFrames) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
    Runtime rt(bare());
    auto& o = rt.createObject("host");
    auto& p = o.addComponent<Probe>();
    auto& t = o.addComponent<Ticker>();
    t.journal = &j;
    rt.tick(kFrame);
    int physicsBefore = p.physics;
    // The 600 frames below are 10 s of real time but only about 1e-9 s of game time, far short of
    // the 0.1 s wait and of one physics step.
    rt.time().setScale(1e-10f);
    t.startRoutine(t.waitThenNote(0.1, "woke"));
    for (int i = 0; i < 600; ++i) rt.tick(kFrame);
    EXPECT_EQ(p.physics, physicsBefore);
    EXPECT_TRUE(j.empty());
    // One frame before the scale change and 600 after it: frame hooks run whatever the scale.
    EXPECT_EQ(p.frames, 601);
    EXPECT_FLOAT_EQ(rt.time().fixedStep(), 0.02f);
    rt.time().setScale(1.0f);
    // Back at full speed, ten frames are about 0.167 s, which completes the wait and takes in
    // several physics steps.
    for (int i = 0; i < 10; ++i) rt.tick(kFrame);
    EXPECT_EQ(j.size(), 1u);
    EXPECT_GT(p.physics, physicsBefore);
}

TEST(RuntimeCore, TimeScaleRefusesNegativeNaNAndInfinite) {
    // Each row writes over a scale of 0.5, so reading 0.5 back means the value was refused. Zero
    // and the largest finite float are both accepted.
    struct Row {
        float written;
        float reads;
    };
    const Row rows[] = {
        {1e-10f, 1e-10f},
        {1e-5f, 1e-5f},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {-1.0f, 0.5f},
        {-1e-10f, 0.5f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f},
        {std::numeric_limits<float>::infinity(), 0.5f},
        {-std::numeric_limits<float>::infinity(), 0.5f},
        {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.written);
        Time t;
        t.setScale(0.5f);
        t.setScale(r.written);
        EXPECT_EQ(t.scale(), r.reads);
    }
}

TEST(RuntimeCore, DeltaIsFixedStepInsidePhysics) {
    Runtime rt(bare());
    struct DeltaSpy : Component {
        // Starting at -1 makes a hook that never ran visible, since no real delta is negative
        // here.
        float inPhysics = -1, inFrame = -1;
        void onPhysicsStep() override { inPhysics = runtime().time().delta(); }
        void onFrame() override { inFrame = runtime().time().delta(); }
    };
    auto& spy = rt.createObject("spy").addComponent<DeltaSpy>();
    // Each tick is worth two and a half physics steps. The total of 5 is reached only if the
    // remainder of the first tick carries over; dropping it would give 4.
    rt.tick(0.05);
    rt.tick(0.05);
    EXPECT_FLOAT_EQ(spy.inPhysics, 0.02f);
    EXPECT_FLOAT_EQ(spy.inFrame, 0.05f);
    EXPECT_EQ(rt.time().physicsStepCount(), 5u);  // 0.1 s of play, 0.02 s steps
}

TEST(RuntimeCore, SingletonsAcrossSceneLoads) {
    Runtime rt(bare());
    rt.catalogue().add({"Level", 1, "level.json"});
    // Builds a new Manager on each load, so every load puts the guard in onCreate to the test.
    rt.setSceneBuilder([](Runtime& r, const SceneEntry&) {
        r.createObject("Managers").addComponent<Manager>();
        return true;
    });
    // Loads at once, without a tick, whereas loadScene below only requests the load and the next
    // tick carries it out.
    ASSERT_TRUE(rt.loadSceneNow(*rt.catalogue().byName("Level")));
    ASSERT_TRUE(Manager::Instance);
    Ref<Manager> first = Manager::Instance;
    ASSERT_TRUE(rt.loadScene("Level"));
    rt.tick(kFrame);
    // The old instance read as none once destroyed, so the new scene's manager took its place.
    ASSERT_TRUE(Manager::Instance);
    // Instance is set while the reference to the first manager is empty, so it must be a different
    // one.
    EXPECT_FALSE(first);
    EXPECT_EQ(rt.activeSceneName(), "Level");

    // A keep-alive singleton survives and still blocks a second registration.
    Manager* kept = Manager::Instance.get();
    rt.keepAlive(kept->object());
    ASSERT_TRUE(rt.loadScene(1));
    rt.tick(kFrame);
    EXPECT_EQ(Manager::Instance.get(), kept);
    auto mgrs = rt.findObjectsOfType<Manager>();
    // The kept manager and the one built by the new scene both exist; the newcomer is listed
    // second and has refused to register.
    ASSERT_EQ(mgrs.size(), 2u);
    EXPECT_TRUE(mgrs[1]->refused);
    // Instance outlives this runtime, so it is cleared here to leave nothing behind for another
    // test.
    Manager::Instance.reset();
}

TEST(RuntimeCore, TimedDestroyOfKeptObjectOutlivesSceneLoad) {
    Runtime rt(bare());
    rt.catalogue().add({"Level", 1, "level.json"});
    rt.setSceneBuilder([](Runtime&, const SceneEntry&) { return true; });
    auto& kept = rt.createObject("Fader");
    rt.keepAlive(kept);
    auto& unloaded = rt.createObject("Pickup text");
    Ref<SceneObject> keptRef(&kept), unloadedRef(&unloaded);
    // Both get the same delay, so the difference after the load comes from keepAlive alone.
    kept.destroy(0.5f);
    unloaded.destroy(0.5f);
    ASSERT_TRUE(rt.loadScene("Level"));
    rt.tick(kFrame);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(unloadedRef);
    // With the tick above this makes 41 frames, about 0.68 s, which is past the 0.5 s delay.
    for (int i = 0; i < 40; ++i) rt.tick(kFrame);
    EXPECT_FALSE(keptRef);  // the timed destroy still happened, after the load
}

TEST(RuntimeCore, UnknownSceneIsRefused) {
    Runtime rt(bare());
    rt.catalogue().add({"Level", 1, "level.json"});
    EXPECT_FALSE(rt.loadScene("../../etc/passwd"));
    EXPECT_FALSE(rt.loadScene(7));
    EXPECT_TRUE(rt.log().contains("Scene \"../../etc/passwd\" is not in the scene catalogue; not loaded"));
    EXPECT_TRUE(rt.log().contains("Scene index 7 is not in the scene catalogue; not loaded"));
    // The refusals are already reported by the return values; the tick shows that nothing was
    // queued in spite of them.
    rt.tick(kFrame);
    EXPECT_EQ(rt.sceneLoadCount(), 0);
}

TEST(RuntimeCore, FindSkipsInactiveObjects) {
    Runtime rt(bare());
    auto& parked = rt.createObject("Rifle");
    parked.addComponent<Probe>().label = "parked";
    auto& held = rt.createObject("Pistol");
    held.addComponent<Probe>().label = "held";
    // The inactive rifle was created first, so a search that did not skip it would return it
    // instead of the pistol.
    parked.setActive(false);
    auto* found = rt.findObjectOfType<Probe>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, "held");
    EXPECT_EQ(rt.find("Rifle"), nullptr);
    EXPECT_EQ(rt.findByPath("Rifle"), &parked);  // paths reach inactive objects
    parked.setTag("Player");
    EXPECT_EQ(rt.findWithTag("Player"), nullptr);
}

TEST(RuntimeCore, TransformHierarchy) {
    Runtime rt(bare());
    auto& parent = rt.createObject("Parent");
    auto& child = rt.createObject("Child", &parent);
    // The child's local (0, 0, 1) is turned by the parent's yaw into (1, 0, 0) and added to the
    // parent's position, which gives (11, 0, 0).
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    child.setLocalPosition({0, 0, 1});
    EXPECT_EQ(child.position(), (Vec3{11, 0, 0}));  // yaw 90 turns forward into right
    EXPECT_EQ(child.forward(), Vec3::right());
    EXPECT_EQ(parent.findChild("Child"), &child);
    EXPECT_EQ(child.path(), "Parent/Child");

    auto& other = rt.createObject("Other");
    child.setParent(&other, true);  // keeps the world pose
    EXPECT_EQ(child.position(), (Vec3{11, 0, 0}));
    // The local (11, 0, 0) is kept, so the world position changes: under the turned parent it
    // becomes (10, 0, -11).
    child.setParent(&parent, false);  // keeps the local values
    EXPECT_EQ(child.localPosition(), (Vec3{11, 0, 0}));

    auto& eye = rt.createObject("Eye");
    eye.lookAt({0, 0, -5});
    EXPECT_EQ(eye.forward(), Vec3::back());
}

TEST(RuntimeCore, EulerReadBackIsInZeroTo360) {
    struct Row {
        Vec3 in;
        Vec3 out;
    };
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, -90, 0}, {30, 270, 0}},
        {{0, 45, 20}, {0, 45, 20}},
    };
    for (const auto& r : rows) {
        Vec3 e = Quat::euler(r.in).eulerAngles();
        // The angles pass through a float quaternion and back, so they are compared with a small
        // tolerance and not exactly.
        EXPECT_NEAR(e.x, r.out.x, 1e-3f);
        EXPECT_NEAR(e.y, r.out.y, 1e-3f);
        EXPECT_NEAR(e.z, r.out.z, 1e-3f);
    }
}

TEST(RuntimeCore, RandomRangesAndSeeding) {
    // Equal seeds must give equal sequences, which is what makes a run repeatable.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    Random r(7);
    // An empty range and a reversed one both return the first argument and do not fail.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound of the integer range is excluded, so the values are 0, 1 and 2. The
        // float range below is allowed to reach its upper bound.
        int v = r.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = r.value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        float g = r.range(1.0f, 1.2f);
        EXPECT_GE(g, 1.0f);
        EXPECT_LE(g, 1.2f);
        sawMin |= v == 0;
        // The small margin allows for rounding in the length of a point on the surface of the
        // sphere.
        EXPECT_LE(r.insideUnitSphere().length(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin);
}

TEST(RuntimeCore, ClampTestsLowerBoundFirst) {
    // With the bounds reversed the clamp admits no range: the lower bound wins below, the upper above.
    EXPECT_FLOAT_EQ(clamp(0.0f, 65.0f, -65.0f), 65.0f);
    // 100 is not below the lower bound of 65, so the upper test decides and returns -65. In the
    // next line -100 fails the lower test first and gives 65.
    EXPECT_FLOAT_EQ(clamp(100.0f, 65.0f, -65.0f), -65.0f);
    EXPECT_FLOAT_EQ(clamp(-100.0f, 65.0f, -65.0f), 65.0f);
    EXPECT_FLOAT_EQ(clamp(10.0f, -65.0f, 65.0f), 10.0f);
}
