// The main job's menu walk: on the store a save run wrote, the main menu's hovers, options and
// adverts, a purchase in the shop, the scene selection, and Slot1 loaded into the sample level
// with the upgraded pistol.
#include <gtest/gtest.h>

#include <string>

#include "persistence/SaveTempDir.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"
#include "support/SampleRun.h"

namespace {

TEST(MenuWalk, EndsInTheRestoredSampleLevelWithTheBoughtUpgrade) {
    savetests::SaveTempDir tmp("menu-walk");
    const std::string state = (tmp.dir / "state.json").string();
    const testsupport::SampleRun save = testsupport::playLevel("sample", "sample_save.input", 20, tmp.store(), state);
    ASSERT_EQ(save.code, 0) << save.err;
    const testsupport::SampleRun walk = testsupport::playLevel("Main Menu", "menu.input", 23, tmp.store(), state);
    ASSERT_EQ(walk.code, 0) << walk.err;
    using testsupport::counter;
    using testsupport::hasLine;
    EXPECT_TRUE(walk.out.find("level             sample\n") != std::string::npos) << walk.out;
    EXPECT_EQ(counter(walk.out, "purchases"), 1);
    EXPECT_EQ(counter(walk.out, "loads"), 1);
    // Main Menu, Shop, Main Menu, Scene Select, Main Menu, sample.
    EXPECT_EQ(counter(walk.out, "scene loads"), 6);
    EXPECT_TRUE(hasLine(walk.out, "Player did not fully watch the ad"));
    EXPECT_TRUE(hasLine(walk.out, "Player Gains +5 gems"));
    EXPECT_TRUE(hasLine(walk.out, "Data Retrieved from Key : Slot1"));
    EXPECT_TRUE(hasLine(walk.out, "warning: Input script line 38: no clickable button \"Options\""))
        << "the click during the fade to the shop does nothing";

    const nlohmann::json* pistol = testsupport::fields(walk.state, "Player/Main Camera/Weapon Camera/Pistol", "WeaponShooter");
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ((*pistol)["bulletHitProperties"]["minDamage"], 12);
    EXPECT_EQ((*pistol)["bulletHitProperties"]["maxDamage"], 12);
    EXPECT_EQ((*pistol)["shooterProperties"]["ShootRange"], 80.0);
    EXPECT_EQ((*pistol)["shooterProperties"]["ammoCapacity"], 15);
    EXPECT_EQ(testsupport::stateObject(walk.state, "AudioManager(Clone)"), nullptr) << "the level ended the menu music";

    platform::Preferences store;
    ASSERT_TRUE(platform::StoreHost::openFile(store, tmp.store()));
    EXPECT_EQ(store.getInt("InGameCurrency"), 1000000 - 250);
    EXPECT_EQ(store.getInt("Pistol_0"), 1);
    EXPECT_FALSE(store.hasKey("Pistol_1"));
    // Texture once, anti-aliasing and shadows all the way round, vertical sync there and back,
    // the resolution one step from 1920 x 1080 (wrapping) and applied.
    EXPECT_EQ(store.getInt("CFPS_masterTextureLimit", -1), 1);
    EXPECT_EQ(store.getInt("CFPS_antiAliasing", -1), 0);
    EXPECT_EQ(store.getString("CFPS_Shadows"), "All");
    EXPECT_EQ(store.getInt("CFPS_VSync", -1), 0);
    EXPECT_EQ(store.getInt("CFPS_Width"), 1280);
    EXPECT_EQ(store.getInt("CFPS_Height"), 720);
    platform::StoreHost::closeFile(store);
}

}  // namespace
