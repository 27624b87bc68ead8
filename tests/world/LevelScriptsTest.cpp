// The level trigger scripts: the scene-change zone, the picture zone, the load button and the
// spinner.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Colliders.h"
#include "platform/ui/Ui.h"
#include "support/GameScene.h"
#include "world/LoadOnClick.h"
#include "world/SimpleRotation.h"
#include "world/ThrowableItem.h"
#include "world/changrsceane.h"
#include "world/hudAppaire.h"

using namespace platform;
using testsupport::GameScene;
using testsupport::GameSceneOptions;
using testsupport::kFrame;

namespace {

// A game scene whose catalogue holds three scenes (nothing is built when one loads), the player
// standing 10 m away from a 3 m trigger box at the origin.
struct ZoneScene : GameScene {
    // Bound after the base class is built, because creating the object needs the base's runtime.
    SceneObject& zone;
    explicit ZoneScene() : GameScene(playerAway()), zone(rt.createObject("Zone")) {
        rt.catalogue().add({"Level 1", 0, ""});
        rt.catalogue().add({"Level 2", 1, ""});
        rt.catalogue().add({"Level 3", 2, ""});
        // Gives every test a known starting scene, so a load shows as a changed name as well as a
        // higher load count.
        rt.setActiveScene({"Level 1", 0, ""});
        auto& box = zone.addComponent<BoxCollider>();
        box.size = {3, 3, 3};
        box.setTrigger(true);
        // Centred at 1.5 m, the box spans heights 0 to 3 and reaches 1.5 m from the origin along x
        // and z.
        zone.setPosition({0, 1.5f, 0});
    }
    // Static because its result feeds the base constructor, when no ZoneScene members exist yet.
    static GameSceneOptions playerAway() {
        GameSceneOptions o;
        o.playerPosition = {0, 0.05f, 10};
        return o;
    }
    // A body of another kind that moves into the zone.
    SceneObject& visitor(const char* name, const char* tag) {
        SceneObject& o = rt.createObject(name);
        o.setTag(tag);
        // Starts at x = 6, well outside the zone's 1.5 m reach, so entering is a real move made
        // later by the test.
        o.setPosition({6, 1, 0});
        o.addComponent<SphereCollider>().radius = 0.3f;
        // Kinematic, so gravity does not pull it away and it stays where a test puts it.
        o.addComponent<Rigidbody>().isKinematic = true;
        return o;
    }
};

TEST(SceneChangeZone, OnlyThePlayerLoadsTheSceneAtTheFramesEnd) {
    struct Case {
        const char* name;
        const char* tag;
    };
    for (const Case& c : {Case{"zombie", "Zombie"}, Case{"combatant", "Enemy"}, Case{"thrown item", "Untagged"}}) {
        // A fresh scene for each visitor, so a load or an overlap from one case cannot affect the
        // next.
        ZoneScene s;
        s.zone.addComponent<Corvane::changrsceane>().LoadLevel = "Level 2";
        SceneObject& other = s.visitor(c.name, c.tag);
        // Compared as a std::string because name is a plain char pointer, and == on two pointers
        // would compare addresses.
        if (std::string(c.name) == "thrown item") other.addComponent<Corvane::ThrowableItem>();
        s.frames(2);
        other.setPosition({0, 1, 0});
        s.frames(5);
        EXPECT_EQ(s.rt.activeSceneName(), "Level 1") << c.name;
        EXPECT_EQ(s.rt.sceneLoadCount(), 0) << c.name;
    }
    ZoneScene s;
    s.zone.addComponent<Corvane::changrsceane>().LoadLevel = "Level 2";
    s.frames(2);
    s.player->setPosition({0, 0.05f, 0});
    const int before = s.rt.sceneLoadCount();
    // Runs one frame at a time, ten at most, and stops at the first load. The count is thus read
    // right after the load, and must have risen by exactly one.
    for (int i = 0; i < 10 && s.rt.sceneLoadCount() == before; ++i) s.frames(1);
    EXPECT_EQ(s.rt.sceneLoadCount(), before + 1);
    EXPECT_EQ(s.rt.activeSceneName(), "Level 2");
}

TEST(SceneChangeZone, AnUnknownSceneIsRefusedWithTheRuntimesLine) {
    ZoneScene s;
    s.zone.addComponent<Corvane::changrsceane>().LoadLevel = "Nowhere";
    s.frames(2);
    s.player->setPosition({0, 0.05f, 0});
    s.frames(5);
    EXPECT_TRUE(s.rt.log().contains("Scene \"Nowhere\" is not in the scene catalogue; not loaded"));
    // A refused load leaves both the count and the active scene as they were, so the player simply
    // stays in the level.
    EXPECT_EQ(s.rt.sceneLoadCount(), 0);
    EXPECT_EQ(s.rt.activeSceneName(), "Level 1");
}

TEST(PictureZone, ShowsForThePlayerAndHidesOnAnyOfItsCollidersLeaving) {
    ZoneScene s;
    SceneObject& picture = s.rt.createObject("Picture");
    auto& image = picture.addComponent<Image>();
    // Starts hidden, so an enabled image later can only be the zone's doing.
    image.setEnabled(false);
    s.zone.addComponent<Corvane::hudAppaire>().customImage = &image;
    // A second collider of the player (its own "Player"-tagged body), inside with the capsule.
    SceneObject& second = s.visitor("Player Hitbox", "Player");
    SceneObject& zombie = s.visitor("Zombie", "Zombie");
    s.frames(2);
    zombie.setPosition({0, 1, 0});
    s.frames(3);
    EXPECT_FALSE(image.enabled()) << "a zombie shows nothing";
    s.player->setPosition({0, 0.05f, 0});
    second.setPosition({0.5f, 1, 0});
    s.frames(3);
    EXPECT_TRUE(image.enabled());
    // Both player bodies are still inside when the zombie leaves, so the picture has to stay.
    zombie.setPosition({6, 1, 0});
    s.frames(3);
    EXPECT_TRUE(image.enabled()) << "a zombie leaving hides nothing";
    // Only the second body leaves. The zone keeps no count of who is inside: one exit by a
    // \"Player\" body is enough to hide the picture.
    second.setPosition({6, 1, 6});
    s.frames(3);
    EXPECT_FALSE(image.enabled()) << "hidden at once, the capsule still inside";
}

TEST(LoadButton, ShowsTheLoadingPictureAndLoadsTheSceneByNumber) {
    ZoneScene s;
    SceneObject& loading = s.rt.createObject("Loading");
    loading.setActive(false);
    SceneObject& menu = s.rt.createObject("Menu");
    auto& action = menu.addComponent<LoadOnClick>();
    action.loadingImage = &loading;
    auto& button = menu.addComponent<Button>();
    // The binding names its method as text and carries the argument separately. The kind must be
    // set to Int as well as the value, and 2 is the catalogue index of \"Level 3\".
    button.onClick.bindings.push_back({&action, "LoadScene", {}});
    button.onClick.bindings.back().arg.kind = EventArg::Kind::Int;
    button.onClick.bindings.back().arg.i = 2;
    s.frames(1);
    button.click();
    // The picture is already active when click() returns, while the new scene is checked only
    // after a further frame.
    EXPECT_TRUE(loading.activeSelf());
    s.frames(1);
    EXPECT_EQ(s.rt.activeSceneName(), "Level 3");
    EXPECT_EQ(s.rt.activeSceneIndex(), 2);
}

TEST(Spinner, TurnsPerFrameNotPerSecond) {
    struct Case {
        double fps;
        float degreesAfterOneSecond;
    };
    // Both cases simulate one second and come to 3 degrees a frame: 30 frames give 90, 60 frames
    // give 180. A spinner scaled by elapsed time would give the same angle in both.
    for (const Case& c : {Case{30, 90}, Case{60, 180}}) {
        Runtime rt(testsupport::standardSettings());
        SceneObject& o = rt.createObject("Spinner");
        // The tilt of 10 degrees shows that the spin changes the heading and leaves x alone.
        o.setEulerAngles({10, 0, 0});
        o.addComponent<Corvane::SimpleRotation>();
        const int frames = static_cast<int>(c.fps);
        for (int i = 0; i < frames; ++i) rt.tick(1.0 / c.fps);
        const Vec3 e = o.eulerAngles();
        EXPECT_NEAR(e.y, c.degreesAfterOneSecond, 0.05f) << c.fps;
        EXPECT_NEAR(e.x, 10.0f, 0.05f) << c.fps;
    }
}

TEST(Spinner, StopsWhenItsObjectIsDeactivated) {
    Runtime rt(testsupport::standardSettings());
    SceneObject& o = rt.createObject("Spinner");
    o.addComponent<Corvane::SimpleRotation>().rotationSpeed = 2;
    for (int i = 0; i < 10; ++i) rt.tick(kFrame);
    // Switched off and on again with no frame between. Ten frames at 2 degrees gave 20, and ten
    // more after reactivation add nothing, so the spin does not resume by itself.
    o.setActive(false);
    o.setActive(true);
    const float at = o.eulerAngles().y;
    for (int i = 0; i < 10; ++i) rt.tick(kFrame);
    EXPECT_NEAR(at, 20.0f, 0.05f);
    EXPECT_NEAR(o.eulerAngles().y, at, 0.05f);
}

}  // namespace
