// Doors and keys: the zone and look ray, the prompt, locking, keys, groups and the move routines.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Colliders.h"
#include "support/GameScene.h"
#include "support/WeaponRig.h"
#include "world/DoorAction.h"
#include "world/DoorKey.h"

using namespace platform;
using Corvane::DoorAction;
using Corvane::DoorActionType;
using Corvane::DoorKey;

namespace {

// The prompt pieces, made before the scene so the scene's creation batch can fill them.
struct PromptParts {
    Ref<CanvasGroup> icon;
    Ref<Text> text;
    Ref<Corvane::CrosshairProceduralCorvane> cpm;
};

using Scene = testsupport::GameScene;

// A door whose zone (a box of `zone` metres, centred on the root) holds the player, with one
// solid panel `distance` metres in front of the camera.
DoorAction& door(Scene& s, const std::string& name, float distance, Vec3 zone = {30, 6, 30}, Vec3 rootAt = {}) {
    SceneObject& root = s.rt.createObject(name);
    root.setPosition(rootAt);
    root.addComponent<BoxCollider>().size = zone;
    SceneObject& panel = s.rt.createObject(name + " Panel", &root);
    panel.setPosition({rootAt.x, 1.6f, distance + 0.1f});
    panel.addComponent<BoxCollider>().size = {2, 3, 0.2f};
    return root.addComponent<DoorAction>();
}

// A scene with the prompt pieces, the crosshair motion and what `add` adds. The player stands at
// the origin looking along +z (camera 1.6 m up).
struct DoorScene : PromptParts, Scene {
    explicit DoorScene(std::function<void(Scene&)> add) : Scene(options(*this, std::move(add))) {}

    static testsupport::GameSceneOptions options(PromptParts& parts, std::function<void(Scene&)> add) {
        testsupport::GameSceneOptions o;
        o.addToScene = [&parts, add = std::move(add)](Scene& s) {
            parts.cpm = &testsupport::addCrosshairMotion(s.crosshair->object());
            SceneObject& iconObject = s.rt.createObject("InteractionIcon");
            parts.icon = &iconObject.addComponent<CanvasGroup>();
            parts.icon->setAlpha(0.0f);
            parts.text = &s.rt.createObject("InteractionText").addComponent<Text>();
            add(s);
        };
        return o;
    }

    void press() {
        keys().pressButton("Interaction");
        rt.tick(testsupport::kFrame);
        keys().releaseButton("Interaction");
        rt.tick(testsupport::kFrame);
    }
};

}  // namespace

TEST(DoorPrompt, NeedsTheZoneAndALookAtAPartWithinTenMetres) {
    struct Case {
        float distance;
        float side;  // m the panel sits to the right of the look ray
        bool shown;
    };
    const Case cases[] = {{9.5f, 0.0f, true}, {10.5f, 0.0f, false}, {3.0f, 2.0f, false}, {3.0f, -2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " side " << c.side);
        Ref<DoorAction> d;
        DoorScene s([&](Scene& s) { d = &door(s, "Door", c.distance); });
        d->object().children()[0]->translate({c.side, 0, 0});
        s.frames(3);
        EXPECT_EQ(d->canInteract, c.shown);
        EXPECT_FLOAT_EQ(s.icon->alpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(s.cpm->disableCrosshair, c.shown);
        if (c.shown) {
            EXPECT_EQ(s.text->text, "Open Door");
        }
    }
}

TEST(DoorPrompt, LeavingTheZoneHidesItAndStopsInteraction) {
    Ref<DoorAction> d;
    DoorScene s([&](Scene& s) { d = &door(s, "Door", 3.0f, {4, 6, 4}); });
    s.frames(3);
    ASSERT_TRUE(d->canInteract);
    s.player->setPosition({0, 0.05f, -20});
    s.frames(3);
    EXPECT_FALSE(d->canInteract);
    EXPECT_FLOAT_EQ(s.icon->alpha(), 0.0f);
    EXPECT_FALSE(s.cpm->disableCrosshair);
    s.press();
    EXPECT_FALSE(d->isOpen);
}

TEST(LockedDoor, ShowsLockedPlaysTheSoundOnlyWhenSilentAndAlwaysCallsOnLocked) {
    Ref<DoorAction> d;
    DoorScene s([&](Scene& s) {
        d = &door(s, "Door", 3.0f);
        d->needsKey = true;
        d->LockedSound = testsupport::makeClip("Locked", 1.0f);
    });
    int locked = 0;
    d->OnLocked.addListener([&] { ++locked; });
    s.frames(3);
    EXPECT_EQ(s.text->text, "Locked !!!");
    s.press();  // the locked sound plays for 1 s
    s.press();  // still playing: no second sound, OnLocked all the same
    EXPECT_EQ(locked, 2);
    EXPECT_EQ(s.plays("Locked"), 1);
    s.run(1.2);
    s.press();
    EXPECT_EQ(locked, 3);
    EXPECT_EQ(s.plays("Locked"), 2);
    EXPECT_FALSE(d->isOpen);
}

TEST(LockedDoor, OpenDoorStillClosesAfterItIsLockedAgain) {
    Ref<DoorAction> d;
    DoorScene s([&](Scene& s) { d = &door(s, "Door", 3.0f); });
    s.frames(2);
    s.press();
    ASSERT_TRUE(d->isOpen);
    EXPECT_EQ(s.text->text, "Close Door");
    d->ToogleDoorFromMethod(true);
    s.frames(2);
    EXPECT_EQ(s.text->text, "Close Door");
    s.press();
    EXPECT_FALSE(d->isOpen);
    d->ToogleDoorFromMethod(false);
    EXPECT_FALSE(d->needsKey);
}

TEST(DoorKeyPickup, UnlocksEveryListedDoorByInputOrOnContact) {
    for (const bool autoPickup : {false, true}) {
        SCOPED_TRACE(autoPickup ? "auto pickup" : "interaction input");
        Ref<DoorAction> near, far;
        Ref<DoorKey> key;
        Ref<SceneObject> keyObject;
        DoorScene s([&](Scene& s) {
            near = &door(s, "Door A", 3.0f);
            far = &door(s, "Door B", 3.0f, {2, 2, 2}, {50, 0, 0});
            near->needsKey = far->needsKey = true;
            SceneObject& k = s.rt.createObject("Key");
            k.setPosition({0, 1, 0});
            k.addComponent<SphereCollider>().radius = 1.0f;
            key = &k.addComponent<DoorKey>();
            key->CorrespondingSwitches = {near, far};
            key->autoPickup = autoPickup;
            key->pickupSound = testsupport::makeClip("Key Taken");
            keyObject = &k;
        });
        int picked = 0;
        key->OnPickup.addListener([&] { ++picked; });
        s.frames(3);
        if (!autoPickup) {
            EXPECT_FALSE(key->hasPicked);  // waiting for the input
            s.press();
        }
        EXPECT_EQ(picked, 1);
        EXPECT_FALSE(near->needsKey);
        EXPECT_FALSE(far->needsKey);
        EXPECT_EQ(s.audio().countOf(AudioEvent::Kind::AtPoint, "Key Taken"), 1);
        EXPECT_EQ(keyObject.get(), nullptr);  // destroyed
        s.frames(2);
        EXPECT_EQ(s.text->text, "Open Door");
    }
}

TEST(DoorKeyPickup, ShowsItsPromptAndTurnsFiveDegreesPerFrame) {
    Ref<DoorKey> key;
    DoorScene s([&](Scene& s) {
        SceneObject& k = s.rt.createObject("Key");
        k.setPosition({0, 1, 0});
        k.addComponent<SphereCollider>().radius = 1.0f;
        key = &k.addComponent<DoorKey>();
    });
    s.frames(3);
    EXPECT_EQ(s.text->text, "Pickup Key");
    EXPECT_FLOAT_EQ(s.icon->alpha(), 1.0f);
    const Quat before = key->object().rotation();
    s.frames(4);
    EXPECT_NEAR(angle(before, key->object().rotation()), 20.0f, 0.01f);
}

TEST(DoorMoves, RotatingDoorIgnoresInputWhileTurningAndClosesAfterwards) {
    Ref<DoorAction> d;
    DoorScene s([&](Scene& s) {
        d = &door(s, "Door", 3.0f);
        d->_DoorActionType = DoorActionType::LerpRotation;
        d->ToRotation = {0, 10, 0};  // small, so the look ray keeps meeting the panel
    });
    s.frames(2);
    s.press();
    ASSERT_TRUE(d->isOpen);
    EXPECT_TRUE(d->inCorutine);
    s.press();  // 2 frames later, still turning
    EXPECT_TRUE(d->isOpen);
    s.run(2.1);
    EXPECT_FALSE(d->inCorutine);
    EXPECT_LT(angle(d->object().rotation(), Quat::euler({0, 10, 0})), 0.5f);
    s.press();
    EXPECT_FALSE(d->isOpen);
}

TEST(DoorMoves, PositionRoutineStopsAtTheLastElapsedTimeBelowTheDuration) {
    Ref<DoorAction> d;
    DoorScene s([&](Scene& s) {
        d = &door(s, "Door", 3.0f);
        d->_DoorActionType = DoorActionType::LerpPosition;
        d->LerpDuration = 0.26f;
        d->ToPosition = {1, 0, 0};
    });
    s.frames(2);
    d->OpenDoor();
    s.frames(40);  // elapsed 0, 1/60, ..., 15/60: the last fraction written is 0.25 / 0.26
    EXPECT_FALSE(d->inCorutine);
    EXPECT_NEAR(d->object().position().x, 0.25f / 0.26f, 1e-4f);
    d->CloseDoor();
    s.frames(40);
    EXPECT_NEAR(d->object().position().x, 1.0f - 0.25f / 0.26f, 1e-4f);
}

// Gives a door a clip player with 1-s "Door_Open" and "Door_Close" clips.
ClipPlayer& addClips(DoorAction& d) {
    ClipPlayer& clips = d.object().addComponent<ClipPlayer>();
    for (const char* name : {"Door_Open", "Door_Close"}) {
        AnimationClip clip;
        clip.name = name;
        clip.length = 1.0f;
        clips.clips.push_back(clip);
    }
    d.DoorAnimation = &clips;
    return clips;
}

TEST(DoorGroups, OpeningOneMarksEveryMemberOpenWithoutMovingThem) {
    Ref<DoorAction> a, b, c;
    DoorScene s([&](Scene& s) {
        a = &door(s, "Door A", 3.0f, {2, 2, 2}, {50, 0, 0});
        b = &door(s, "Door B", 3.0f);
        c = &door(s, "Door C", 3.0f, {2, 2, 2}, {-50, 0, 0});
        for (auto* d : {a.get(), b.get(), c.get()}) addClips(*d);
        a->CorrespondingSwitches = {b, c};  // one member lists the others
    });
    s.frames(2);
    for (auto* d : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(d->CorrespondingSwitches.size(), 3u) << d->object().name();
    }
    a->OpenDoor();
    EXPECT_TRUE(b->isOpen);
    EXPECT_TRUE(c->isOpen);
    EXPECT_TRUE(a->DoorAnimation->isPlaying("Door_Open"));
    EXPECT_FALSE(b->DoorAnimation->isPlaying("Door_Open"));
    EXPECT_FALSE(c->DoorAnimation->isPlaying("Door_Open"));
    s.run(1.2);
    s.press();  // the player looks at B, which counts as open: it closes
    EXPECT_FALSE(b->isOpen);
    EXPECT_TRUE(b->DoorAnimation->isPlaying("Door_Close"));
    EXPECT_FALSE(a->isOpen);  // the flags are shared again
}

TEST(DoorGroups, MovingMembersPassTheirBusyFlagToTheOthers) {
    // Only the flags are copied, the busy one included: a member without a clip player keeps
    // the copied busy flag, since only its own routine or clips would clear it.
    Ref<DoorAction> a, b;
    DoorScene s([&](Scene& s) {
        a = &door(s, "Door A", 3.0f, {2, 2, 2}, {50, 0, 0});
        b = &door(s, "Door B", 3.0f);
        for (auto* d : {a.get(), b.get()}) d->_DoorActionType = DoorActionType::LerpPosition;
        a->CorrespondingSwitches = {b};
    });
    s.frames(2);
    a->OpenDoor();
    EXPECT_TRUE(b->inCorutine);
    s.run(2.5);
    EXPECT_FALSE(a->inCorutine);
    EXPECT_EQ(b->object().position(), Vec3{});
    s.press();
    EXPECT_TRUE(b->isOpen);  // still busy: the press is ignored
}

TEST(DoorClip, PlaysTheNamedClipsAndWaitsForThem) {
    Ref<DoorAction> d;
    Ref<ClipPlayer> clips;
    DoorScene s([&](Scene& s) {
        d = &door(s, "Door", 3.0f);
        clips = &addClips(*d);
        d->OpenSound = testsupport::makeClip("Open");
    });
    s.frames(2);
    s.press();
    EXPECT_TRUE(clips->isPlaying("Door_Open"));
    EXPECT_EQ(s.plays("Open"), 1);
    s.press();  // the clip still runs
    EXPECT_TRUE(d->isOpen);
    s.run(1.1);
    s.press();
    EXPECT_FALSE(d->isOpen);
    EXPECT_TRUE(clips->isPlaying("Door_Close"));
}
