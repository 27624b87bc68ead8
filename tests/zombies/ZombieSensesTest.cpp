#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Stats.h"
#include "platform/physics/Colliders.h"
#include "support/ZombieScene.h"
#include "zombies/AudioTarget.h"
#include "zombies/AudioTargetEnabler.h"

using namespace platform;
using Morvid::MorvidZombieStateManager;
using Morvid::ZombieStates;
using testsupport::ZombieScene;

namespace {

// Field of view: strictly inside half the angle. A zombie at the origin faces +z; the target
// stands 5 m away at `bearing` degrees to the right.
TEST(ZombieSight, FieldOfViewIsStrictlyInsideHalfTheAngle) {
    struct Case {
        float angle;
        Vec3 at;
        bool seen;
    };
    const std::vector<Case> cases = {
        {180.0f, {5, 0, 0}, false},  // exactly at half the angle (90 degrees to the right)
        {182.0f, {5, 0, 0}, true},     {120.0f, {0, 0, 5}, true}, {120.0f, {2.8f, 0, 5}, true},  // 29 degrees
        {120.0f, {5, 0, 2.5f}, false},                                                           // 63 degrees
        {0.0f, {0, 0, 5}, false},       // Angle 0 sees nothing, not even straight ahead
        {360.0f, {0, 0, -5}, false},    // straight behind: 180 is not below 180
        {90.0f, {-5, 0, 4.5f}, false},  // 48 degrees to the left
        {90.0f, {-4.5f, 0, 5}, true},   // 42 degrees to the left
    };
    for (const Case& c : cases) {
        ZombieScene s;
        ASSERT_TRUE(s.bake());
        MorvidZombieStateManager& z =
            s.zombie({0, 0, 0}, [&](MorvidZombieStateManager& b) { b.sightBehaviour.Angle = c.angle; });
        s.frames(1);
        // At the zombie's own height (it stands on the navigation mesh, a little above 0), so
        // the bearing is exactly the table's.
        s.target("Player", "Player", c.at + Vec3::up() * z.object().position().y);
        s.frames(20);  // a search every 0.25 s
        EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag == "Player", c.seen)
            << "Angle " << c.angle << ", target at " << toString(c.at);
        EXPECT_EQ(z.currentZombieState == ZombieStates::Chasing, c.seen) << "Angle " << c.angle;
    }
    EXPECT_TRUE(Morvid::inFieldOfView(59.999f, 120.0f));
    EXPECT_FALSE(Morvid::inFieldOfView(60.0f, 120.0f));
}

// The first search runs one interval after creation, then every interval.
TEST(ZombieSight, TheFirstSearchIsOneIntervalAfterCreation) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z =
        s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.sightBehaviour.SearchIterationTime = 0.5f; });
    s.target("Player", "Player", {0, 0, 4});
    const double created = s.rt.time().now();
    ASSERT_TRUE(s.runUntil([&] { return z.currentZombieState == ZombieStates::Chasing; }, 120));
    EXPECT_NEAR(s.rt.time().now() - created, 0.5, 1.5 / 60.0);
}

// A target behind a wall while the zombie follows the player moves the marker there, activates
// it and makes it the chase target; the state stays Chasing.
TEST(ZombieSight, AHiddenPlayerLeavesTheMarkerWhereItWasSeen) {
    ZombieScene s;
    s.wall(-3, 3, 3, 3.4f);
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z = s.zombie({0, 0, 0});
    SceneObject& player = s.target("Player", "Player", {0, 0, 1.5f});
    ASSERT_TRUE(s.runUntil([&] { return z.chaseBehaviour.currentChasingTargetTag == "Player"; }, 60));
    SceneObject& marker = *z.chaseBehaviour.lastPlayerPosition;
    EXPECT_FALSE(marker.activeSelf());
    player.setPosition({0.5f, 0, 6});  // behind the wall
    ASSERT_TRUE(s.runUntil([&] { return marker.activeSelf(); }, 30));
    EXPECT_EQ(marker.position(), Vec3(0.5f, 0, 6));
    EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &marker);
    EXPECT_TRUE(z.chaseBehaviour.currentChasingTargetTag.empty());
    EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
    EXPECT_EQ(marker.name(), "Last Known Position");
    EXPECT_EQ(marker.layer(), 11);
    EXPECT_EQ(marker.parent(), nullptr);
    EXPECT_EQ(marker.tag(), "Destination");

    // Not following the player (or a noise): a hidden target changes nothing.
    z.chaseBehaviour.currentChasingTargetTag = "Food";
    marker.setActive(false);
    s.frames(30);
    EXPECT_FALSE(marker.activeSelf());
}

// The 10 m sensor meets noise but never arrival triggers, markers or food (the layer matrix);
// the body does meet them.
TEST(ZombieSight, TheSensorNeverArrives) {
    struct Case {
        const char* what;
        const char* tag;
        const char* layer;
        float distance;
        int arrivals;
    };
    const std::vector<Case> cases = {
        {"waypoint in sensor range", "Destination", "Arrival", 6.0f, 0},
        {"expired sound in sensor range", "Destination", "Destination", 6.0f, 0},
        {"waypoint at the body", "Destination", "Arrival", 0.3f, 1},
        {"expired sound at the body", "Destination", "Destination", 0.3f, 1},
    };
    for (const Case& c : cases) {
        ZombieScene s;
        ASSERT_TRUE(s.bake());
        MorvidZombieStateManager& z =
            s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.sightBehaviour.targetMask = 0; });
        s.frames(1);
        s.target("Trigger", c.tag, {c.distance, 0.5f, 0}, s.rt.layers().number(c.layer));
        s.frames(10);
        EXPECT_EQ(s.logged("Destination Reached"), c.arrivals) << c.what;
        (void)z;
    }
    // Food in sensor range is not touched either: a reserved food 6 m away does not start a meal.
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z =
        s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.sightBehaviour.targetMask = 0; });
    s.frames(1);
    SceneObject& food = s.target("Apple", "Food", {6, 0.5f, 0}, s.rt.layers().number("Food"));
    z.eatingBehaviour.currentFoodSource = &food;
    z.currentZombieState = ZombieStates::Chasing;
    s.frames(3);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
    food.setPosition({0.3f, 0.5f, 0});
    s.frames(3);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Eating) << "the body touching the reserved food";

    // The sensor itself.
    SceneObject* sensor = z.object().child("Sensor Trigger");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->layer(), 12);
    ASSERT_NE(sensor->getComponent<SphereCollider>(), nullptr);
    EXPECT_FLOAT_EQ(sensor->getComponent<SphereCollider>()->radius, 10.0f);
    EXPECT_TRUE(sensor->getComponent<SphereCollider>()->isTrigger);
}

// Hearing: a noise sphere that touches the sensor is offered to target choice, except while
// following the player or already following a noise.
TEST(ZombieHearing, NoiseIsFollowedUnlessThePlayerOrANoiseAlreadyIs) {
    struct Case {
        const char* following;
        bool follows;
    };
    for (const Case& c : std::vector<Case>{{"", true}, {"Player", false}, {"AwarenessTrigger", false}}) {
        ZombieScene s;
        ASSERT_TRUE(s.bake());
        MorvidZombieStateManager& z = s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) {
            b.sightBehaviour.targetMask = 0;  // hearing only
            b.patrolBehaviour.PatrolDelay = 100.0f;
        });
        s.frames(1);
        SceneObject& previous = s.rt.createObject("Previous");
        if (*c.following) {
            z.chaseBehaviour.currentChasingTargetTag = c.following;
            z.chaseBehaviour.targetPosition = &previous;
            z.currentZombieState = ZombieStates::Chasing;
        }
        SceneObject& noise =
            s.target("AwarenessTrigger", "AwarenessTrigger", {8, 0, 0}, s.rt.layers().number("AwarenessTrigger"), 1.0f);
        s.frames(2);
        EXPECT_EQ(z.chaseBehaviour.targetPosition.get() == &noise, c.follows) << "following '" << c.following << "'";
        EXPECT_EQ(s.logged("Can't chase : AwarenessTrigger because of low priority then : Player"), 0)
            << "the noise is not even offered";
    }
}

// Emitting: a new shrinking sphere per call; full radius in its first frame, a "Destination" on
// its layer after 0.3 s (18 frames at 60 fps), kept under the emitter.
TEST(ZombieHearing, AudioTargetSpheresShrinkAndBecomeDestinations) {
    ZombieScene s;
    SceneObject& emitterObject = s.rt.createObject("Radio");
    emitterObject.setPosition({3, 0, 3});
    auto& emitter = emitterObject.addComponent<Morvid::AudioTarget>();
    emitter.AudioRange = 4.0f;
    s.frames(1);
    emitter.EnableAudioTarget();
    ASSERT_EQ(emitterObject.children().size(), 1u);
    SceneObject& sphere = *emitterObject.children()[0];
    auto* collider = sphere.getComponent<SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(sphere.name(), "AwarenessTrigger");
    EXPECT_EQ(sphere.tag(), "AwarenessTrigger");
    EXPECT_EQ(sphere.layer(), s.rt.layers().number("AwarenessTrigger"));
    EXPECT_EQ(sphere.localPosition(), Vec3::zero());
    EXPECT_FLOAT_EQ(collider->radius, 4.0f) << "the first frame (the emitting one) keeps the radius";
    s.frames(1);
    EXPECT_LT(collider->radius, 4.0f);
    s.frames(16);  // 17 frames after the emitting one
    EXPECT_EQ(sphere.tag(), "AwarenessTrigger");
    s.frames(1);  // 18 frames: 0.3 s
    EXPECT_EQ(sphere.tag(), "Destination");
    EXPECT_EQ(sphere.name(), "Destination");
    EXPECT_EQ(sphere.layer(), s.rt.layers().number("Destination"));
    EXPECT_LT(collider->radius, 0.5f);
    EXPECT_EQ(sphere.parent(), &emitterObject);

    emitter.EnableAudioTarget();
    s.frames(1);
    ASSERT_EQ(emitterObject.children().size(), 2u) << "a second call makes a second sphere";
    EXPECT_EQ(emitterObject.children()[1]->tag(), "AwarenessTrigger");
}

TEST(ZombieHearing, EmittersSoundAtStartOnlyWhenAsked) {
    for (bool atStart : {false, true}) {
        ZombieScene s;
        SceneObject& o = s.rt.createObject("Radio");
        auto& emitter = o.addComponent<Morvid::AudioTarget>();
        emitter.enableAtStart = atStart;
        emitter.clipToPlay = testsupport::makeClip("Radio Static");
        s.frames(25);  // 0.42 s
        EXPECT_TRUE(o.children().empty());
        s.frames(10);
        EXPECT_EQ(o.children().size(), atStart ? 1u : 0u) << "enableAtStart " << atStart;
        EXPECT_EQ(s.rt.service<Audio>().countOf(AudioEvent::Kind::AtPoint, "Radio Static"), atStart ? 1 : 0)
            << "the clip plays with the emission";
    }
}

// A zombie following the first sphere ignores the second: both carry "AwarenessTrigger".
TEST(ZombieHearing, ASecondSphereOfTheSameEmitterIsIgnored) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z = s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) {
        b.sightBehaviour.targetMask = 0;
        b.patrolBehaviour.PatrolDelay = 100.0f;
    });
    SceneObject& o = s.rt.createObject("Radio");
    o.setPosition({9, 0, 0});
    auto& emitter = o.addComponent<Morvid::AudioTarget>();
    emitter.AudioRange = 3.0f;
    s.frames(1);
    emitter.EnableAudioTarget();
    s.frames(2);
    ASSERT_EQ(z.chaseBehaviour.targetPosition.get(), o.children()[0]);
    emitter.EnableAudioTarget();
    s.frames(2);
    EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), o.children()[0]);
    EXPECT_EQ(s.rt.service<Stats>().get("chases started"), 1.0);
}

// The enabler walks its emitters (the first call uses the second), shows the active emitter's
// indicator alone, and an emitter without an indicator still sounds, with a warning.
TEST(ZombieHearing, TheEnablerCyclesEmittersAndIndicators) {
    ZombieScene s;
    s.rt.beginBatch();
    std::vector<SceneObject*> radios;
    auto& enabler = s.rt.createObject("Enabler").addComponent<Morvid::AudioTargetEnabler>();
    for (int k = 0; k < 3; ++k) {
        SceneObject& r = s.rt.createObject("Radio " + std::to_string(k));
        radios.push_back(&r);
        enabler._targets.emplace_back(&r.addComponent<Morvid::AudioTarget>());
        if (k < 2) enabler.Indicators.emplace_back(&r.addComponent<BoxCollider>());
    }
    s.rt.endBatch();
    EXPECT_FALSE(enabler.Indicators[0]->enabled());
    EXPECT_FALSE(enabler.Indicators[1]->enabled());
    const std::vector<int> expected = {1, 2, 0, 1};
    for (std::size_t call = 0; call < expected.size(); ++call) {
        enabler.EnableTarget();
        EXPECT_EQ(enabler.i, expected[call]);
        EXPECT_EQ(enabler.Indicators[0]->enabled(), expected[call] == 0) << "call " << call;
        EXPECT_EQ(enabler.Indicators[1]->enabled(), expected[call] == 1) << "call " << call;
    }
    EXPECT_EQ(radios[1]->children().size(), 2u);
    EXPECT_EQ(radios[2]->children().size(), 1u) << "the emitter without an indicator sounded";
    EXPECT_EQ(radios[0]->children().size(), 1u);
    EXPECT_TRUE(
        s.rt.log().contains("AudioTargetEnabler on \"Enabler\": no indicator for emitter 2; it sounds without one"));
}

}  // namespace

namespace {

// A noise the zombie follows that falls silent (its sphere shrinks to 0: a leave) sends the
// zombie to where it was last heard; a leave of anything else changes nothing.
TEST(ZombieHearing, ALostNoiseLeavesTheMarkerWhereItWasHeard) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z = s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) {
        b.sightBehaviour.targetMask = 0;
        b.patrolBehaviour.PatrolDelay = 100.0f;
    });
    s.frames(1);
    SceneObject& crate = s.target("Crate", "Untagged", {0, 0.5f, 9}, 0, 1.5f);
    SceneObject& noise =
        s.target("AwarenessTrigger", "AwarenessTrigger", {7, 0, 7}, s.rt.layers().number("AwarenessTrigger"), 8.0f);
    s.frames(2);
    ASSERT_EQ(z.chaseBehaviour.targetPosition.get(), &noise);
    crate.getComponent<SphereCollider>()->setRadius(0.0f);  // a leave of something not followed
    s.frames(2);
    EXPECT_FALSE(z.chaseBehaviour.lastPlayerPosition->activeSelf());
    EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &noise);
    noise.getComponent<SphereCollider>()->setRadius(0.0f);
    s.frames(2);
    SceneObject& marker = *z.chaseBehaviour.lastPlayerPosition;
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_EQ(marker.position(), Vec3(7, 0, 7));
    EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &marker);
    EXPECT_TRUE(z.chaseBehaviour.currentChasingTargetTag.empty());
}

// With a moving body's layer in obstacleMask sight asks the full world, so another zombie's
// body hides the player; with only static layers it asks the static world, which has no bodies.
TEST(ZombieSight, ObstacleMasksWithBodyLayersQueryTheFullWorld) {
    for (bool bodiesBlock : {false, true}) {
        ZombieScene s;
        ASSERT_TRUE(s.bake());
        const int zombieLayer = s.rt.layers().number("Zombie");
        MorvidZombieStateManager& z = s.zombie({0, 0, 0}, [&](MorvidZombieStateManager& b) {
            if (bodiesBlock) b.sightBehaviour.obstacleMask = layerBit(0) | layerBit(zombieLayer);
        });
        s.zombie({0, 0, 3}, [](MorvidZombieStateManager& b) { b.sightBehaviour.targetMask = 0; });
        s.frames(1);
        s.target("Player", "Player", {0, z.object().position().y, 6});
        s.frames(20);
        EXPECT_EQ(z.chaseBehaviour.currentChasingTargetTag == "Player", !bodiesBlock)
            << "bodies block: " << bodiesBlock;
    }
}

}  // namespace
