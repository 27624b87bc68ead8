// Powerups: collecting (counts, buttons, the pickup and its label), using (health kits, the timed
// kinds and what the player and weapons read of them) and the timed HUD element's course.
#include <gtest/gtest.h>

#include "inventory/InventoryScene.h"
#include "inventory/Powerups_Pickup.h"

namespace {

using namespace testsupport;
using Corvane::ItemIdentifier_Powerups;
using Corvane::Powerups_HUD;
using Corvane::Powerups_Pickup;
using Corvane::PowerupType;

// Follows a powerup from collection to the end of its effect. Collecting raises a stock count
// behind one inventory button per kind; Consume, or a press on that button, takes one from the
// stock and starts the effect, which is read through the static PowerupsState. A timed effect such
// as invincibility also has a HUD element that is gone soon after it ends. Some tests skip the
// pickup and call Initialize on the kind directly. This helper builds a pickup with its label
// objects and applies the caller's settings before the next frame.
Powerups_Pickup& powerupPickup(InventoryScene& s, PowerupType type,
                               const std::function<void(Powerups_Pickup&)>& set = {}) {
    platform::SceneObject& o = s.triggerAtPlayer("Powerup Pickup");
    platform::SceneObject& label = s.rt.createObject("PickupHUD", &o);
    s.rt.createObject("Text", &label).addComponent<platform::Text>();
    platform::SceneObject& container = s.rt.createObject("Container", &label);
    s.rt.createObject("Icon", &container).addComponent<platform::Image>();
    auto& pickup = o.addComponent<Powerups_Pickup>();
    pickup._PowerupType = type;
    pickup.PickupTextPrefab = s.pickupText;
    if (set) set(pickup);
    return pickup;
}

// The live powerup buttons.
std::vector<std::string> powerupButtons(InventoryScene& s) {
    // Destruction is deferred, so the list can still hold a button that is on its way out.
    // Skipping those lets a test see a removal without waiting for the object to go.
    std::vector<std::string> out;
    for (const auto& r : s.screenUi().allSlots_Powerups)
        if (r && !r->pendingDestroy()) out.push_back(r->name());
    return out;
}

std::vector<Powerups_HUD*> hudElements(InventoryScene& s) {
    std::vector<Powerups_HUD*> out;
    for (platform::SceneObject* child : s.powerupsHud->children())
        if (!child->pendingDestroy())
            if (auto* hud = child->getComponent<Powerups_HUD>()) out.push_back(hud);
    return out;
}

TEST(Powerups, PickupsOfEachKindAreCountedOnOneButtonAndLogged) {
    struct Case {
        PowerupType type;
        const char* button;
        const char* log;
    };
    const Case cases[] = {{PowerupType::Healthkit, "Healthkit", "Picked up HealthKit"},
                          {PowerupType::Invincibility, "Invincibility", "Picked up Invincibility"},
                          {PowerupType::Speedboost, "Speedboost", "Picked up SpeedBoost"},
                          {PowerupType::DamageMultiplier, "DamageMultiplier", "Picked up DamageMultiplier"},
                          {PowerupType::InfiniteAmmo, "InfiniteAmmo", "Picked up InfiniteAmmo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InventoryScene s;
        s.frames(2);
        Powerups_Pickup& first = powerupPickup(s, c.type);
        s.frames(3);
        EXPECT_FALSE(first.object().activeSelf());
        EXPECT_TRUE(s.rt.log().contains(c.log));
        EXPECT_EQ(s.messageTexts(), (std::vector<std::string>{std::string("Picked ") + c.button}));
        // The second pickup of the kind has to reuse the button made by the first: the count
        // becomes 2 while the list keeps one entry.
        powerupPickup(s, c.type);
        s.frames(3);
        EXPECT_EQ(s.powerups().countOf(c.type), 2);
        EXPECT_EQ(powerupButtons(s), (std::vector<std::string>{c.button}));
        auto* button = s.button<ItemIdentifier_Powerups>(s.screenUi().allSlots_Powerups, c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->powerupsCountText->text, "2");
        EXPECT_EQ(s.counter("pickups"), 2.0);
        // The tab is one button wide whatever the count on it.
        EXPECT_FLOAT_EQ(s.powerupsTab->size.x, kCellWidth + 20.0f);
    }
}

TEST(Powerups, ThePickupsLabelNamesTheKindShowsItsIconMirroredAndFacesTheCamera) {
    InventoryScene s;
    auto icon = std::make_shared<platform::Sprite>();
    icon->name = "Boost Icon";
    s.powerups()._SpeedBoost.icon = icon;
    Powerups_Pickup& pickup = powerupPickup(s, PowerupType::Speedboost);
    pickup.object().setPosition({6.0f, 1.0f, 6.0f});  // out of the player's reach
    s.frames(3);
    platform::SceneObject& label = *pickup.object().child("PickupHUD");
    EXPECT_EQ(label.findChild("Text")->getComponent<platform::Text>()->text, "Pickup\nSpeedboost");
    EXPECT_EQ(label.findChild("Container/Icon")->getComponent<platform::Image>()->sprite, icon);
    EXPECT_FLOAT_EQ(label.localScale().x, -1.0f);
    // A dot product above 0.999 allows about 2.6 degrees between the label's forward axis and the
    // direction to the camera.
    const platform::Vec3 toCamera = (s.game.camera->position() - label.position()).normalized();
    EXPECT_GT(platform::dot(label.forward(), toCamera), 0.999f);
    EXPECT_TRUE(pickup.object().getComponent<platform::Collider>()->isTrigger);
}

// Amount and duration belong to the kind, not to each piece in stock, so the later pickup
// overwrites the earlier one. 5 followed by 8 leaves 8 for both uses, and the duration of 1 s
// holds for both as well.
TEST(Powerups, TwoBoostsLeaveTheLastAmountAndBothUsesAddIt) {
    InventoryScene s;
    s.frames(2);
    powerupPickup(s, PowerupType::Speedboost, [](Powerups_Pickup& p) { p.SpeedBoostAmount = 5.0f; });
    s.frames(3);
    powerupPickup(s, PowerupType::Speedboost, [](Powerups_Pickup& p) {
        p.SpeedBoostAmount = 8.0f;
        p.SpeedBoostDuration = 1.0f;
    });
    s.frames(3);
    EXPECT_EQ(s.powerups()._SpeedBoost.powerupCount, 2);
    EXPECT_FLOAT_EQ(s.powerups()._SpeedBoost.SpeedBoostAmount, 8.0f);
    EXPECT_FLOAT_EQ(Corvane::PowerupsState::playerSpeedBoost(), 0.0f);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        s.powerups().Consume(PowerupType::Speedboost);
        EXPECT_FLOAT_EQ(Corvane::PowerupsState::playerSpeedBoost(), 8.0f);
        EXPECT_FLOAT_EQ(s.game.controller->Locomotion.SpeedBoostEnabled(), 8.0f);
        // 1.2 s covers the 1 s effect and the 0.1 s until it is cleared, so the second use starts
        // from 0 and its 8 cannot be a leftover of the first.
        s.run(1.2);
        EXPECT_FLOAT_EQ(Corvane::PowerupsState::playerSpeedBoost(), 0.0f);
    }
    EXPECT_EQ(s.counter("powerups used"), 2.0);
}

TEST(Powerups, UsingTheLastOneRemovesItsButtonAtOnceWhileTheEffectRunsOn) {
    InventoryScene s;
    s.frames(2);
    s.powerups()._Invincibility.Initialize(1.0f);
    s.holdInventory(true);
    ASSERT_TRUE(s.press("PowerupsButton"));
    ASSERT_TRUE(s.press("Invincibility"));
    s.holdInventory(false);
    EXPECT_TRUE(powerupButtons(s).empty());
    EXPECT_EQ(s.powerups()._Invincibility.powerupCount, 0);
    EXPECT_TRUE(Corvane::PowerupsState::playerInvincible());
    // The button belongs to the stock and the HUD element to the running effect, so the last use
    // removes the first while the second remains.
    EXPECT_EQ(hudElements(s).size(), 1u);
    const int health = s.game.controller->Health.currentHealth;
    s.game.controller->Health.OnDamage(30);
    EXPECT_EQ(s.game.controller->Health.currentHealth, health);
    s.run(1.3);
    EXPECT_FALSE(Corvane::PowerupsState::playerInvincible());
    EXPECT_TRUE(hudElements(s).empty());

    // The earlier button went with the last use, so collecting again has to create one and store
    // it in the kind's slot reference, not just raise the count.
    s.powerups()._Invincibility.Initialize(1.0f);  // a later pickup makes a new button
    EXPECT_EQ(powerupButtons(s), (std::vector<std::string>{"Invincibility"}));
    EXPECT_TRUE(s.powerups()._Invincibility._InvincibilitySlot);
}

TEST(Powerups, AMultiplierOfTwoDoublesAHitWhileItRuns) {
    InventoryScene s;
    s.frames(2);
    s.powerups()._DamageMultiplier.Initialize(2, 1.0f);
    // Stock alone changes nothing: a hit of 17 stays 17 until Consume, becomes 34 while the
    // multiplier runs and is 17 again afterwards.
    EXPECT_EQ(Corvane::PowerupsState::damageFor(17), 17);
    s.powerups().Consume(PowerupType::DamageMultiplier);
    EXPECT_EQ(Corvane::PowerupsState::damageFor(17), 34);
    s.run(1.2);
    EXPECT_EQ(Corvane::PowerupsState::damageFor(17), 17);
}

TEST(Powerups, InfiniteAmmunitionRunsForItsDuration) {
    InventoryScene s;
    s.frames(2);
    s.powerups()._InfiniteAmmo.Initialize(1.0f);
    EXPECT_FALSE(Corvane::PowerupsState::ammoIsInfinite());
    s.powerups().Consume(PowerupType::InfiniteAmmo);
    EXPECT_TRUE(Corvane::PowerupsState::ammoIsInfinite());
    s.run(1.2);
    EXPECT_FALSE(Corvane::PowerupsState::ammoIsInfinite());
}

// Samples the element 1.0, 2.05, 2.15 and 2.25 s after a use that lasts 2 s. The slider is empty
// at 2.0, the flag clears and the fade begins at about 2.1, and the element goes at about 2.2, so
// the last three samples each lie some 0.05 s behind one of these events. When a duration or delay
// changes, move the steps with it, or a check lands on the wrong side of its event.
TEST(Powerups, TheHudElementRunsDownTurnsRedFadesAndGoesAtTheTimesSet) {
    InventoryScene s;
    s.frames(2);
    s.powerups()._Invincibility.Initialize(2.0f);
    s.powerups().Consume(PowerupType::Invincibility);
    ASSERT_EQ(hudElements(s).size(), 1u);
    // Held as a Ref because the element is destroyed during the test; a raw pointer would dangle
    // by the last check.
    platform::Ref<Powerups_HUD> hud = hudElements(s).front();
    platform::Ref<platform::Image> fill =
        hud->durationSlider->object().findChild("Fill Area/Fill")->getComponent<platform::Image>();
    platform::Ref<platform::CanvasGroup> group = hud->object().getComponent<platform::CanvasGroup>();
    s.run(1.0);
    // Half of the 2 s has passed, so the slider has run from 1 down to 0.5.
    EXPECT_NEAR(hud->durationSlider->value(), 0.5f, 0.02f);
    EXPECT_NEAR(fill->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha(), 1.0f, 0.04f);  // faded in over 0.5 s
    s.run(1.05);
    EXPECT_FLOAT_EQ(hud->durationSlider->value(), 0.0f);
    EXPECT_EQ(fill->color, platform::Color::red());
    EXPECT_TRUE(s.powerups()._Invincibility.isActive);
    EXPECT_GT(group->alpha(), 0.95f);  // the fade starts 0.1 s after the slider
    s.run(0.1);
    EXPECT_FALSE(s.powerups()._Invincibility.isActive);  // cleared 2 + 0.1 s after the tap
    EXPECT_TRUE(hud);
    EXPECT_LT(group->alpha(), 1.0f);
    s.run(0.1);
    EXPECT_FALSE(hud);  // gone 0.1 s into the fade
}

// A boost of 0.5 s would be over long before 3 s have passed, so the open inventory must hold its
// clock. After closing, 0.7 s covers the whole 0.5 s plus the 0.1 s until the flag clears.
TEST(Powerups, AnOpenInventoryHoldsTheTimedEffects) {
    InventoryScene s;
    s.frames(2);
    s.powerups()._SpeedBoost.Initialize(5.0f, 0.5f);
    s.powerups().Consume(PowerupType::Speedboost);
    s.holdInventory(true);
    s.run(3.0);
    EXPECT_TRUE(s.powerups()._SpeedBoost.isActive);
    s.holdInventory(false);
    s.run(0.7);
    EXPECT_FALSE(s.powerups()._SpeedBoost.isActive);
}

TEST(Powerups, HealthKitsHealUpToTheMaximumAndTheirButtonStaysUsableWhileKitsRemain) {
    InventoryScene s;
    s.frames(2);
    Corvane::CorvaneFPSController& player = s.controller();
    const int maximum = player.Health.Health;
    // Starting 70 below the maximum makes the two kits differ: the first gives its full 50 and
    // leaves 20 missing, while the second would end 30 above the maximum and is cut off there.
    player.Health.currentHealth = maximum - 70;
    s.powerups()._HealthKit.Initialize(50);
    s.powerups()._HealthKit.Initialize(50);
    s.holdInventory(true);
    ASSERT_TRUE(s.press("PowerupsButton"));
    s.frames(1);
    ASSERT_TRUE(s.press("Healthkit"));
    EXPECT_EQ(player.Health.currentHealth, maximum - 20);
    EXPECT_TRUE(s.rt.log().contains("Consumed Healthkit and added : 50 health points"));
    s.frames(1);
    auto* button = s.button<ItemIdentifier_Powerups>(s.screenUi().allSlots_Powerups, "Healthkit");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->powerupsCountText->text, "1");
    // The button must not stay marked active after a use, since the remaining kit is taken through
    // the same button.
    EXPECT_FALSE(button->isActive);
    EXPECT_TRUE(s.press("Healthkit"));  // the second kit
    EXPECT_EQ(player.Health.currentHealth, maximum);
    s.frames(1);
    EXPECT_TRUE(powerupButtons(s).empty());
    EXPECT_EQ(s.counter("powerups used"), 2.0);
}

}  // namespace
