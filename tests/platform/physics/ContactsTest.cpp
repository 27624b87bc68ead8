/*
 * Builds small scenes, steps the physics and counts the contact events that each side logged.
 * ContactLog records them as text: enter, stay and leave for triggers and hit for collisions,
 * followed by the name of the object on the other side. Some tests start from a pair of moving
 * bodies with child sensors, the others place their objects by hand. A count means something only
 * after a physics step has run, and where later events are to be counted alone the log is cleared
 * once the first enter is confirmed.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

constexpr int kZombieSensor = 12, kPlayerAwareness = 13;

// Sets its sphere's radius to 0 and then back to `radius` inside one physics step.
struct RadiusFlicker : Component {
    // Must be set before the next physics step, because onPhysicsStep uses it without a null
    // check.
    SphereCollider* target = nullptr;
    float radius = 1.0f;
    void onPhysicsStep() override {
        // Both writes happen within one callback, so the step ends with the radius it began with.
        // Contacts that reacted to each write, and not to the final value, would report a leave
        // and a new enter.
        target->setRadius(0.0f);
        target->setRadius(radius);
    }
};

// Moves its object along x by `speed` per physics step.
struct Mover : Component {
    float speed = 0.0f;
    void onPhysicsStep() override { object().translate({speed, 0, 0}); }
};

// Adds to the shared physics scene a helper for the commonest setup here, a body on the root with
// its trigger on a child, so that a test can compare what the two objects hear about the same
// contact.
class Contacts : public PhysicsScene {
protected:
    // A moving kinematic body with a trigger sphere on a child, both logging.
    struct Agent {
        // The objects and components are owned by the scene, so these plain pointers are valid
        // only while the scene keeps them.
        SceneObject* root;
        SceneObject* sensor;
        SphereCollider* sphere;
        ContactLog* rootLog;
        ContactLog* sensorLog;
        Mover* mover;
    };
    // Root and sensor get the same pos, so their centres coincide and the distances worked out in
    // the tests hold for both. The mover starts at speed 0, which leaves the agent still until a
    // test sets it.
    Agent agent(const std::string& name, Vec3 pos, int sensorLayer, float radius) {
        Agent a;
        a.root = &object(name, pos);
        body(*a.root, true);
        a.mover = &a.root->addComponent<Mover>();
        a.rootLog = &a.root->addComponent<ContactLog>();
        // The name matters: events carry the name of the object that holds the collider, so the
        // other side logs "enter:Player Sensor" and not "enter:Player".
        a.sensor = &object(name + " Sensor", pos, sensorLayer, a.root);
        a.sphere = &sphere(*a.sensor, radius, true);
        a.sensorLog = &a.sensor->addComponent<ContactLog>();
        return a;
    }
};

// Follows one pair through approach, overlap, shrink and regrowth. The gap starts at 10 m and
// closes by 0.5 m per step, so the two 1 m spheres meet at 2 m, after 16 steps. The checks at 12
// and 20 steps lie well to either side of that moment.
TEST_F(Contacts, SensorsOnMovingBodiesEnterOnBothSidesAndLeaveWhenOneShrinksToZero) {
    Agent zombie = agent("Zombie", {-5, 0, 0}, kZombieSensor, 1.0f);
    Agent player = agent("Player", {5, 0, 0}, kPlayerAwareness, 1.0f);
    zombie.mover->speed = 0.25f;
    player.mover->speed = -0.25f;
    step(12);  // 3 m each: centres 4 m apart, still apart
    EXPECT_TRUE(zombie.sensorLog->events.empty());
    step(8);  // centres 0 m apart
    // The pair has overlapped for several steps by now, so a count of exactly 1 also shows that
    // enter is not repeated.
    EXPECT_EQ(zombie.sensorLog->count("enter:Player Sensor"), 1);
    EXPECT_EQ(player.sensorLog->count("enter:Zombie Sensor"), 1);
    // The body's object hears its child's contact too.
    EXPECT_EQ(zombie.rootLog->count("enter:Player Sensor"), 1);
    EXPECT_EQ(player.rootLog->count("enter:Zombie Sensor"), 1);

    zombie.mover->speed = player.mover->speed = 0.0f;
    // The centres still coincide, so only the radius can end the contact. A test that compared
    // centre distance with the sum of the radii alone would still find 0 < 0 + 1 and keep it.
    player.sphere->setRadius(0.0f);
    step();
    EXPECT_EQ(zombie.sensorLog->count("leave:Player Sensor"), 1);
    EXPECT_EQ(player.sensorLog->count("leave:Zombie Sensor"), 1);
    EXPECT_EQ(zombie.rootLog->count("leave:Player Sensor"), 1);
    // Three more steps catch a leave that is raised again while the sphere stays at zero.
    step(3);
    EXPECT_EQ(zombie.sensorLog->count("leave:Player Sensor"), 1) << "a zero sphere touches nothing";
    player.sphere->setRadius(1.0f);
    step();
    // The count includes the first enter, since the log was not cleared: one from the approach and
    // one from the regrowth.
    EXPECT_EQ(zombie.sensorLog->count("enter:Player Sensor"), 2);
}

// The spheres are 0.5 m apart with radii of 1 m, so they overlap throughout. Five steps with a
// flicker in each must give five stays and neither a leave nor an enter.
TEST_F(Contacts, RadiusZeroAndBackWithinOneStepRaisesNothing) {
    Agent zombie = agent("Zombie", {0, 0, 0}, kZombieSensor, 1.0f);
    Agent player = agent("Player", {0.5f, 0, 0}, kPlayerAwareness, 1.0f);
    step();
    ASSERT_EQ(zombie.sensorLog->count("enter:Player Sensor"), 1);
    auto& flicker = player.root->addComponent<RadiusFlicker>();
    flicker.target = player.sphere;
    flicker.radius = 1.0f;
    // Drops the first enter, so that the enter count of 0 below covers the flickering steps only.
    zombie.sensorLog->clear();
    step(5);
    EXPECT_EQ(zombie.sensorLog->count("stay:Player Sensor"), 5);
    EXPECT_EQ(zombie.sensorLog->count("leave:Player Sensor"), 0);
    EXPECT_EQ(zombie.sensorLog->count("enter:Player Sensor"), 0);
}

// Uneven frames separate events per step from events per frame. Six frames are ticked and more
// than six steps must result, so at least one frame ran several steps, and each of those has to
// deliver its own stay.
TEST_F(Contacts, StayArrivesEveryPhysicsStepWhateverTheFrameLength) {
    Agent zombie = agent("Zombie", {0, 0, 0}, kZombieSensor, 1.0f);
    Agent player = agent("Player", {0.5f, 0, 0}, kPlayerAwareness, 1.0f);
    step();
    zombie.sensorLog->clear();
    // Taken after the setup step, so the difference covers the same span as the cleared log.
    const auto before = rt.time().physicsStepCount();
    for (double frame : {0.05, 0.007, 0.007, 0.007, 0.1, 0.016}) rt.tick(frame);
    const int steps = static_cast<int>(rt.time().physicsStepCount() - before);
    ASSERT_GT(steps, 6);
    EXPECT_EQ(zombie.sensorLog->count("stay:Player Sensor"), steps);
    EXPECT_EQ(player.sensorLog->count("stay:Zombie Sensor"), steps);
}

// A collider that is disabled, deactivated or destroyed leaves its contacts without a leave
// event; one that comes back while still inside enters again.
TEST_F(Contacts, RemovedColliderLeavesSilentlyAndReentersWhenBack) {
    enum class How { DisableCollider, DeactivateObject, DestroyCollider };
    // The collider that goes is the moving zombie's, or the static marker's (a static collider
    // leaves the broadphase on its own path).
    for (bool markerGoes : {false, true}) {
        for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyCollider}) {
            // Each of the six combinations gets its own runtime, so a removed collider or an old
            // contact cannot carry over into the next one.
            Runtime local(settings());
            auto& zombie = local.createObject("Zombie");
            zombie.addComponent<Rigidbody>().isKinematic = true;
            auto& zs = zombie.addComponent<SphereCollider>();
            zs.isTrigger = true;
            auto& zombieLog = zombie.addComponent<ContactLog>();
            auto& marker = local.createObject("Marker");
            marker.setPosition({0.5f, 0, 0});
            auto& ms = marker.addComponent<SphereCollider>();
            ms.isTrigger = true;
            auto& markerLog = marker.addComponent<ContactLog>();
            local.tick(0.02);
            ASSERT_EQ(zombieLog.count("enter:Marker"), 1);
            SphereCollider& gone = markerGoes ? ms : zs;
            SceneObject& goneObject = markerGoes ? marker : zombie;
            // The log on the object that stays in place is the one to watch, because the other may
            // sit on a deactivated object.
            ContactLog& stayingLog = markerGoes ? zombieLog : markerLog;
            // Labels a failure with the side and the enum's number: "marker 1" means the marker's
            // object was deactivated.
            const std::string what = std::string(markerGoes ? "marker " : "zombie ") +
                                     std::to_string(static_cast<int>(how));
            switch (how) {
                case How::DisableCollider: gone.setEnabled(false); break;
                case How::DeactivateObject: goneObject.setActive(false); break;
                case How::DestroyCollider: gone.destroy(); break;
            }
            for (int i = 0; i < 3; ++i) local.tick(0.02);
            EXPECT_EQ(zombieLog.count("leave:Marker"), 0) << what;
            EXPECT_EQ(markerLog.count("leave:Zombie"), 0) << what;
            // Removes the first enter and anything logged around the removal, so the next tick
            // must leave the log wholly empty.
            stayingLog.clear();
            local.tick(0.02);
            EXPECT_TRUE(stayingLog.events.empty()) << "no stay from a removed collider: " << what;
            // A destroyed collider cannot come back, so this case ends before the reference is
            // used again.
            if (how == How::DestroyCollider) continue;
            if (how == How::DisableCollider)
                gone.setEnabled(true);
            else
                goneObject.setActive(true);
            local.tick(0.02);
            EXPECT_EQ(stayingLog.count("enter:" + goneObject.name()), 1) << what;
        }
    }
}

// Every overlap here is real by distance, so each zero count comes from a rule and not from a gap.
// Arrival is 0.2 m from the zombie, well within reach of both the 2 m sensor and the 0.5 m body
// sphere, yet only the body, on layer 17, may enter it.
TEST_F(Contacts, StaticPairsNeverTouchAndTheMatrixKeepsPairsApart) {
    // Two static triggers overlapping: nothing moves, nothing is raised.
    auto& a = object("A", {0, 0, 0});
    sphere(a, 1.0f, true);
    auto& logA = a.addComponent<ContactLog>();
    auto& b = object("B", {0.5f, 0, 0});
    sphere(b, 1.0f, true);
    // The zombie sensor does not arrive at arrival markers (layer 11) once the pair is off.
    world().layerMatrix().set(kZombieSensor, 11, false);
    auto& z = object("Zombie", {0, 0, 0});
    body(z, true);
    auto& sensor = object("Sensor", {0, 0, 0}, kZombieSensor, &z);
    sphere(sensor, 2.0f, true);
    auto& sensorLog = sensor.addComponent<ContactLog>();
    // Same parent as the sensor and fully inside it, which makes the pair a candidate for the
    // check on a body's own parts.
    auto& bodyCollider = object("Body", {0, 0, 0}, 17, &z);
    sphere(bodyCollider, 0.5f, false);
    auto& bodyLog = bodyCollider.addComponent<ContactLog>();
    auto& arrival = object("Arrival", {0.2f, 0, 0}, 11);
    sphere(arrival, 0.3f, true);
    step(2);
    EXPECT_EQ(logA.count("enter:B"), 0);
    EXPECT_EQ(sensorLog.count("enter:Arrival"), 0);
    EXPECT_EQ(bodyLog.count("enter:Arrival"), 1);
    // A body's own parts never touch each other.
    EXPECT_EQ(sensorLog.count("enter:Body"), 0);
}

// Unlike a kinematic body's root, which hears its child's contacts, the capsule's object logs only
// what the capsule itself touches. The zombie sensor is 12 m away, within the awareness sphere's
// reach of 20 + 1 m but far from the capsule, so an enter in the player's log could only have come
// through the child.
TEST_F(Contacts, CapsuleObjectGetsItsOwnContactsButNotItsChildSensors) {
    auto& player = object("Player", {0, 0, 0});
    player.addComponent<CharacterCapsule>();
    auto& playerLog = player.addComponent<ContactLog>();
    auto& awareness = object("Awareness", {0, 1, 0}, kPlayerAwareness, &player);
    sphere(awareness, 20.0f, true);
    auto& awarenessLog = awareness.addComponent<ContactLog>();
    auto& zombieSensor = object("Zombie Sensor", {12, 1, 0}, kZombieSensor);
    sphere(zombieSensor, 1.0f, true);
    auto& zone = object("Save Zone", {0, 1, 0});
    box(zone, {3, 3, 3}, true);
    step();
    EXPECT_EQ(awarenessLog.count("enter:Zombie Sensor"), 1);
    EXPECT_EQ(playerLog.count("enter:Zombie Sensor"), 0);
    EXPECT_EQ(playerLog.count("enter:Save Zone"), 1);
    EXPECT_EQ(playerLog.count("enter:Awareness"), 0) << "a capsule does not touch its own sensor";
}

// The table's top is at y = 0.5 and the shell's radius is 0.1, so the shell comes to rest with its
// centre at 0.6 after falling 1.4 m. It then stays in contact for the remaining steps, and the hit
// must still be counted once.
TEST_F(Contacts, FallingBodyRaisesCollisionEnterOnceOnBothSides) {
    auto& table = object("Table", {0, 0, 0});
    box(table, {4, 1, 4});
    auto& tableLog = table.addComponent<ContactLog>();
    auto& shell = object("Shell", {0, 2, 0});
    sphere(shell, 0.1f, false);
    body(shell, false, 0.05f);
    auto& shellLog = shell.addComponent<ContactLog>();
    step(60);
    EXPECT_EQ(shellLog.count("hit:Table"), 1);
    EXPECT_EQ(tableLog.count("hit:Shell"), 1);
    // Stops the test here if there is no collision, since the next lines read element 0.
    ASSERT_EQ(shellLog.collisions.size(), 1u);
    EXPECT_GT(shellLog.collisions[0].normal.y, 0.9f) << "the normal points towards the receiver";
    EXPECT_LT(shellLog.collisions[0].relativeVelocity.y, -1.0f);
    EXPECT_NEAR(shell.position().y, 0.6f, 0.05f);
    EXPECT_EQ(tableLog.collisions[0].rigidbody, shell.getComponent<Rigidbody>());
}

// Level geometry has no collider of its own to report, so the collision carries a null collider
// and the log calls it "level". Handlers must therefore check for null. The 0.5 m crate rests with
// its centre at 0.25, on a floor at y = 0.
TEST_F(Contacts, LevelGeometryHitReachesTheBodyWithNoCollider) {
    floor();
    auto& crate = object("Crate", {0, 1, 0});
    box(crate, {0.5f, 0.5f, 0.5f});
    body(crate, false);
    auto& log = crate.addComponent<ContactLog>();
    step(50);
    EXPECT_EQ(log.count("hit:level"), 1);
    ASSERT_FALSE(log.collisions.empty());
    EXPECT_EQ(log.collisions[0].collider, nullptr);
    EXPECT_NEAR(crate.position().y, 0.25f, 0.03f);
}

// The zombie's own enter counts because it had been raised when its handler ran. The marker's is
// still waiting at that point, so delivery has to look at the collider's state again just before
// each call and not rely on a list gathered earlier.
TEST_F(Contacts, HandlerThatDisablesTheOtherColliderStopsItsPendingEvents) {
    // Both sides enter in one step; the first handler disables the other collider, so the other
    // side is not told about a contact that no longer exists.
    struct Disabler : Component {
        Collider* victim = nullptr;
        void onTriggerEnter(Collider&) override {
            if (victim) victim->setEnabled(false);
        }
    };
    auto& z = object("Zombie", {0, 0, 0});
    body(z, true);
    auto& zs = sphere(z, 1.0f, true);
    auto& zlog = z.addComponent<ContactLog>();
    auto& m = object("Marker", {0.5f, 0, 0});
    auto& ms = sphere(m, 1.0f, true);
    auto& mlog = m.addComponent<ContactLog>();
    auto& d = z.addComponent<Disabler>();
    d.victim = &ms;
    (void)zs;
    step();
    EXPECT_EQ(zlog.count("enter:Marker"), 1);
    EXPECT_EQ(mlog.count("enter:Zombie"), 0);
}

// All spheres share one centre, so layers alone decide. The marker names the part it touched,
// while the root hears of the marker once, because only the torso's pair counts.
TEST_F(Contacts, EachPartOfABodyIsJudgedByItsOwnLayer) {
    // One body with parts on two layers; the arrival marker collides with only one of them.
    auto& zombie = object("Zombie", {0, 0, 0});
    body(zombie, true);
    auto& zlog = zombie.addComponent<ContactLog>();
    auto& torso = object("Torso", {0, 0, 0}, 17, &zombie);
    sphere(torso, 0.5f, false);
    world().layerMatrix().set(19, 11, false);
    auto& limb = object("Limb", {0, 0, 0}, 19, &zombie);  // a layer that ignores arrivals
    sphere(limb, 0.5f, false);
    auto& arrival = object("Arrival", {0, 0, 0}, 11);
    sphere(arrival, 1.0f, true);
    auto& alog = arrival.addComponent<ContactLog>();
    step();
    EXPECT_EQ(alog.count("enter:Torso"), 1);
    EXPECT_EQ(alog.count("enter:Limb"), 0);
    EXPECT_EQ(zlog.count("enter:Arrival"), 1);
}

// Hooks reach disabled components too (one can enable itself on a contact), not removed ones.
TEST_F(Contacts, DisabledComponentsHearContactsRemovedOnesDoNot) {
    struct Counter : Component {
        // Points to a counter in the test itself, because the removed component may be gone by the
        // time the result is read. It must be set before a contact arrives.
        int* enters = nullptr;
        void onTriggerEnter(Collider&) override { ++*enters; }
    };
    int quietEnters = 0, removedEnters = 0;
    auto& z = object("Zombie", {0, 0, 0});
    body(z, true);
    sphere(z, 1.0f, true);
    auto& quiet = z.addComponent<Counter>();
    quiet.enters = &quietEnters;
    auto& removed = z.addComponent<Counter>();
    removed.enters = &removedEnters;
    quiet.setEnabled(false);
    removed.destroy();  // removal completes at the end of the frame, after the physics step
    auto& m = object("Marker", {0.5f, 0, 0});
    sphere(m, 1.0f, true);
    step();
    EXPECT_EQ(quietEnters, 1);
    EXPECT_EQ(removedEnters, 0);
}

}  // namespace
