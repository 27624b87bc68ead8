/*
 * Drives a character capsule the way a player controller would and checks where it ends up. Each
 * frame ticks the runtime, picks a vertical speed from the grounded state left by the previous
 * move, and then moves the capsule by speed times frame time. The fixture supplies a floor and a
 * player, while the ledge and slope tests build a separate runtime for each case. Expected
 * positions follow from a capsule 2 m high with a radius of 0.5 m, whose feet are at the object's
 * position.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// fallSpeed carries over between calls to walk, so a fall or jump can be spread over several
// calls.
class Capsule : public PhysicsScene {
protected:
    SceneObject* player = nullptr;
    CharacterCapsule* cap = nullptr;
    float fallSpeed = 0.0f;

    void SetUp() override {
        floor();
        // The player is on layer 16, which lets a ray masked with that layer ignore the floor and
        // the props.
        player = &object("Player", {0, 0, 0}, 16);
        cap = &player->addComponent<CharacterCapsule>();
    }
    // One frame of walking the way a player controller does: horizontal velocity plus gravity,
    // pressed onto the ground while grounded.
    unsigned walk(Vec3 horizontal, int frames = 1) {
        unsigned flags = 0;
        for (int i = 0; i < frames; ++i) {
            rt.tick(kFrame);
            // isGrounded still holds the result of the last move here. On the ground the speed is
            // reset to -2, about 3.3 cm down per frame, which keeps contact with the floor; in the
            // air gravity adds up.
            fallSpeed = cap->isGrounded() ? -2.0f : fallSpeed - 9.81f * static_cast<float>(kFrame);
            flags = cap->move(Vec3{horizontal.x, fallSpeed, horizontal.z} * static_cast<float>(kFrame));
        }
        // These are the flags of the last frame alone. A test that needs a contact from any frame
        // calls walk once per frame and combines the results.
        return flags;
    }
    // With the centre 1 m up and a height of 2 m this is the object's own y. After setHeight the
    // two differ, because the centre stays where it is.
    float bottom() const { return player->position().y + cap->center.y - cap->height * 0.5f; }
};

TEST_F(Capsule, FallsLandsAndReportsGrounded) {
    player->setPosition({0, 3, 0});
    walk({}, 1);
    EXPECT_FALSE(cap->isGrounded());
    EXPECT_LT(cap->velocity().y, 0.0f);
    // Falling 3 m takes about 0.78 s, or 47 frames, so 90 leave time to settle.
    walk({}, 90);
    EXPECT_TRUE(cap->isGrounded());
    EXPECT_NEAR(bottom(), 0.0f, 0.05f);
    EXPECT_TRUE(walk({}, 1) & CharacterCapsule::kBelow);
    // Standing still, pressed down: no drift through the floor, velocity near zero.
    walk({}, 30);
    EXPECT_NEAR(bottom(), 0.0f, 0.05f);
    // Velocity reflects the distance really covered: the 2 m/s push into the floor is blocked and
    // does not show up.
    EXPECT_LT(cap->velocity().length(), 0.01f);
}

// Walking lifts the capsule by the step offset first and probes back down for the floor: a jump
// smaller than that lift must still leave the ground, and the arc must reach its height.
TEST_F(Capsule, JumpLeavesTheGroundAtOnceEvenWhileWalking) {
    // The first frame rises about 4 cm at 2.5 m/s and 10 cm at 6 m/s.
    for (float jump : {2.5f, 6.0f}) {
        walk({}, 30);
        ASSERT_TRUE(cap->isGrounded());
        const float start = bottom();
        rt.tick(kFrame);
        // The take-off frame is written out because walk would replace the upward speed with -2
        // while the capsule is still grounded.
        cap->move(Vec3{3, jump, 0} * static_cast<float>(kFrame));
        EXPECT_FALSE(cap->isGrounded()) << jump;
        EXPECT_NEAR(bottom() - start, jump * static_cast<float>(kFrame), 0.01f) << jump;
        // Handing the jump speed to walk lets it continue the arc, taking gravity off from the
        // next frame on.
        fallSpeed = jump;
        float highest = 0;
        for (int i = 0; i < 120 && !cap->isGrounded(); ++i) {
            walk({3, 0, 0});
            highest = std::max(highest, bottom() - start);
        }
        EXPECT_TRUE(cap->isGrounded()) << jump;
        // The ideal height is v * v / 2g: 0.32 m for 2.5 m/s and 1.83 m for 6 m/s. Moving in whole
        // frames overshoots this by about v / 120, 5 cm for the higher jump, so the tolerance
        // grows with the speed.
        EXPECT_NEAR(highest, jump * jump / (2 * 9.81f), 0.03f + jump * 0.02f) << jump;
    }
}

TEST_F(Capsule, VelocityIsTheLastMoveOverTheDeltaOfItsPhase) {
    walk({}, 60);
    ASSERT_TRUE(cap->isGrounded());
    walk({3, 0, 0}, 1);
    // The move covered 3 / 60 m, so reading 3 m/s back means it was divided by the 1/60 s frame.
    EXPECT_NEAR(cap->velocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(cap->velocity().z, 0.0f, 1e-3f);
}

TEST_F(Capsule, SlidesAlongAWallInsteadOfStopping) {
    auto& wall = object("Wall", {1.5f, 1.5f, 0});
    box(wall, {1, 3, 20});
    walk({}, 30);
    ASSERT_TRUE(cap->isGrounded());
    const Vec3 start = player->position();
    unsigned flags = 0;
    for (int i = 0; i < 60; ++i) flags |= walk({4, 0, 4});
    const Vec3 end = player->position();
    EXPECT_TRUE(flags & CharacterCapsule::kSides);
    // The wall's near face is at x = 1, so the capsule's centre stops one radius short of it, at
    // 0.5.
    EXPECT_LT(end.x, 1.0f - 0.5f + 0.05f) << "kept out of the wall";
    EXPECT_GT(end.x, 0.4f) << "reached the wall";
    // Unhindered it would cover 4 m along z in this second; the wall may take only a little of
    // that.
    EXPECT_GT(end.z - start.z, 3.5f) << "slid along it";
    EXPECT_TRUE(cap->isGrounded());
}

TEST_F(Capsule, HeightChangesAtOnceForQueriesAndForHeadroom) {
    // A beam whose underside is at 1.7 m: a 2 m capsule cannot pass, a crouched one can.
    auto& beam = object("Beam", {2, 2.2f, 0});
    box(beam, {0.4f, 1.0f, 10});
    walk({}, 30);
    for (int i = 0; i < 60; ++i) walk({3, 0, 0});
    // The beam's near face is at x = 1.8, which stops the centre at about 1.3.
    EXPECT_LT(player->position().x, 2 - 0.2f - 0.5f + 0.05f);

    // The centre stays 1 m up, so the capsule now spans 0.4 m to 1.6 m above the object's
    // position. No tick comes before the ray below, so the query must see the new shape at once.
    // The capsule then drops to the floor and its top, at 1.2 m, clears the beam.
    cap->setHeight(1.2f);
    RaycastHit hit;
    ASSERT_TRUE(world().raycast(player->position() + Vec3{0, 5, 0}, Vec3::down(), hit, 10, layerBit(16)));
    EXPECT_NEAR(hit.point.y, player->position().y + 1.6f, 0.02f) << "the top is lower at once";
    for (int i = 0; i < 90; ++i) walk({3, 0, 0});
    EXPECT_GT(player->position().x, 3.0f);
    EXPECT_TRUE(cap->isGrounded());
    cap->setHeight(0.1f);
    EXPECT_FLOAT_EQ(cap->height, 2 * cap->radius) << "never shorter than its two caps";
}

TEST_F(Capsule, StandingUpFromACrouchRisesOutOfTheFloor) {
    walk({}, 30);
    cap->setHeight(1.0f);  // the centre stays: the capsule now floats and falls half a metre
    walk({}, 40);
    ASSERT_TRUE(cap->isGrounded());
    EXPECT_NEAR(bottom(), 0.0f, 0.05f);
    cap->setHeight(2.0f);  // now half a metre into the floor
    // Two frames are enough: the overlap is resolved by the moves themselves, not by a slow rise.
    walk({}, 2);
    EXPECT_NEAR(bottom(), 0.0f, 0.05f);
    EXPECT_TRUE(cap->isGrounded());
    // Teleported into a wall: pushed out sideways.
    auto& wall = object("Wall", {3, 1.5f, 0});
    box(wall, {1, 3, 4});
    // This tick lets the world take in the new wall before the player is put inside it.
    rt.tick(kFrame);
    player->setPosition({2.8f, 0, 0});
    walk({}, 2);
    // The wall spans x = 2.5 to 3.5. Either side is accepted as the way out, as long as the centre
    // is half the wall plus one radius away from the middle.
    EXPECT_GT(std::fabs(player->position().x - 3.0f), 0.5f + 0.5f - 0.05f);
}

TEST_F(Capsule, StepsUpLowLedgesButNotHighOnes) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        // A runtime per case keeps one ledge out of the other's world.
        Runtime local(settings());
        auto& w = local.service<PhysicsWorld>();
        w.addStaticBox({0, -0.5f, 0}, {50, 0.5f, 50}, Quat::identity());
        // addStaticBox takes half extents, so the box stands on the floor with its top at the
        // ledge height and its near face at x = 2.
        w.addStaticBox({3, c.ledge * 0.5f, 0}, {1, c.ledge * 0.5f, 5}, Quat::identity());
        auto& o = local.createObject("Player");
        auto& k = o.addComponent<CharacterCapsule>();
        float vy = 0;
        for (int i = 0; i < 120; ++i) {
            local.tick(kFrame);
            vy = k.isGrounded() ? -2.0f : vy - 9.81f * static_cast<float>(kFrame);
            // The first 30 frames only settle the capsule. The other 90 at 2 m/s cover up to 3 m,
            // enough to end on top of the ledge, which spans x = 2 to 4.
            k.move(Vec3{i < 30 ? 0.0f : 2.0f, vy, 0} * static_cast<float>(kFrame));
        }
        if (c.climbs) {
            EXPECT_GT(o.position().x, 2.5f) << c.ledge;
            EXPECT_NEAR(o.position().y, c.ledge, 0.05f) << c.ledge;
        } else {
            EXPECT_LT(o.position().x, 2.0f - 0.5f + 0.05f) << c.ledge;
            EXPECT_NEAR(o.position().y, 0.0f, 0.05f) << c.ledge;
        }
        EXPECT_TRUE(k.isGrounded()) << c.ledge;
    }
}

TEST_F(Capsule, ClimbsGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{25.0f, true}, Case{60.0f, false}}) {
        Runtime local(settings());
        auto& w = local.service<PhysicsWorld>();
        w.addStaticBox({0, -0.5f, 0}, {50, 0.5f, 50}, Quat::identity());
        // A ramp rising towards +x starting at x = 2.
        const float len = 8.0f, rad = c.degrees * kDeg2Rad;
        // Places the slab so that its top face meets the floor at x = 2. The first terms go half
        // the length up the slope, and 0.25 / cos(rad) takes off the slab's half thickness
        // measured vertically. At 25 degrees the centre is near (5.63, 1.41).
        const Vec3 centre{2 + std::cos(rad) * len * 0.5f, std::sin(rad) * len * 0.5f - 0.25f / std::cos(rad), 0};
        w.addStaticBox(centre, {len * 0.5f, 0.25f, 5}, Quat::euler(0, 0, c.degrees));
        auto& o = local.createObject("Player");
        auto& k = o.addComponent<CharacterCapsule>();
        float vy = 0;
        for (int i = 0; i < 150; ++i) {
            local.tick(kFrame);
            vy = k.isGrounded() ? -2.0f : vy - 9.81f * static_cast<float>(kFrame);
            k.move(Vec3{i < 30 ? 0.0f : 3.0f, vy, 0} * static_cast<float>(kFrame));
        }
        if (c.climbs)
            EXPECT_GT(o.position().y, 1.0f) << c.degrees;
        else
            EXPECT_LT(o.position().y, 0.4f) << c.degrees;
    }
}

TEST_F(Capsule, DisabledCapsuleDoesNotMoveKeepsGroundedAndReadsZeroVelocity) {
    walk({2, 0, 0}, 40);
    ASSERT_TRUE(cap->isGrounded());
    const Vec3 before = player->position();
    cap->setEnabled(false);
    EXPECT_EQ(cap->move({1, 0, 0}), CharacterCapsule::kNone);
    EXPECT_EQ(player->position(), before);
    // The refused move leaves the grounded state as it was, while velocity reads zero although the
    // capsule was walking just before.
    EXPECT_TRUE(cap->isGrounded());
    EXPECT_EQ(cap->velocity(), Vec3::zero());
    RaycastHit hit;
    // The layer mask leaves out the floor, so a miss means that the capsule itself is gone from
    // queries.
    EXPECT_FALSE(world().raycast(before + Vec3{0, 5, 0}, Vec3::down(), hit, 10, layerBit(16)))
        << "a disabled capsule is not in queries";
    cap->setEnabled(true);
    walk({2, 0, 0}, 1);
    EXPECT_GT(player->position().x, before.x);
    const Vec3 now = player->position();
    EXPECT_EQ(cap->move({std::nanf(""), 0, 0}), CharacterCapsule::kNone);
    // NaN never equals itself, so this would also fail if the bad value had reached the position.
    EXPECT_EQ(player->position(), now) << "a NaN displacement is refused";
}

TEST_F(Capsule, TeleportMovesTheCapsuleAndBlocksOthers) {
    walk({}, 30);
    player->setPosition({10, 0, 10});
    rt.tick(kFrame);  // queries pick up moved objects once per frame
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({10, 5, 10}, Vec3::down(), hit, 10));
    EXPECT_EQ(hit.object, player);
    EXPECT_EQ(hit.bodyObject, player);
    // A second capsule walking into the first stops short of it.
    auto& other = object("Other", {6, 0, 10}, 16);
    auto& k = other.addComponent<CharacterCapsule>();
    for (int i = 0; i < 120; ++i) {
        rt.tick(kFrame);
        k.move(Vec3{3, -1, 0} * static_cast<float>(kFrame));
    }
    // Unblocked it would walk 6 m, to x = 12. Two radii of 0.5 m keep the centres 1 m apart, so it
    // stops near x = 9; the lower bound below shows that it really got there.
    EXPECT_LT(other.position().x, 10 - 1.0f + 0.05f);
    EXPECT_GT(other.position().x, 8.5f);
}

}  // namespace
