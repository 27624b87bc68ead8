// The faces the player, the weapons and the throwables read follow the scene's Inventory and
// PowerupsManager as Instance does: the newest one, and none once it is destroyed.
#include <gtest/gtest.h>

#include "inventory/Inventory.h"
#include "inventory/PowerupsManager.h"
#include "support/GameScene.h"

namespace {

using testsupport::GameScene;

template <class T, class Face>
void followsInstance(GameScene& s) {
    EXPECT_EQ(Face::Current.get(), static_cast<Face*>(T::Instance.get()));
    platform::SceneObject& holder = s.rt.createObject("Second");
    T& second = holder.addComponent<T>();
    EXPECT_EQ(Face::Current.get(), static_cast<Face*>(&second));
    s.rt.destroy(holder);
    s.frames(1);
    EXPECT_EQ(Face::Current.get(), nullptr);
    EXPECT_EQ(T::Instance.get(), nullptr);
}

TEST(Faces, FollowTheNewestInstanceAndReadAsNoneOnceItGoes) {
    {
        GameScene s;
        followsInstance<Corvane::Inventory, Corvane::InventoryState>(s);
        EXPECT_FALSE(Corvane::InventoryState::open());
    }
    {
        GameScene s;
        followsInstance<Corvane::PowerupsManager, Corvane::PowerupsState>(s);
        // Without a manager no powerup runs.
        EXPECT_FALSE(Corvane::PowerupsState::playerInvincible());
        EXPECT_EQ(Corvane::PowerupsState::playerSpeedBoost(), 0.0f);
        EXPECT_EQ(Corvane::PowerupsState::damageFor(17), 17);
        EXPECT_FALSE(Corvane::PowerupsState::ammoIsInfinite());
    }
}

}  // namespace
