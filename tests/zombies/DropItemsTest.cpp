// Loot: where the items start, their hidden delay and how they grow in.
#include <gtest/gtest.h>

#include <vector>

#include "support/PropRig.h"
#include "support/TurretRig.h"
#include "zombies/DropItems.h"

namespace {

using namespace platform;
using Corvane::DropItems;

struct LootScene {
    testsupport::TurretRig rig;
    DropItems* loot = nullptr;
    // The templates are made before the owner, and the list and range are set inside the owner's
    // batch, so the component is fully configured when the batch ends.
    explicit LootScene(int templates, float dropRange = 3.0f) {
        std::vector<Ref<SceneObject>> items;
        for (int i = 0; i < templates; ++i)
            items.emplace_back(&testsupport::lootTemplate(rig.rt, "Item " + std::to_string(i)));
        rig.rt.beginBatch();
        SceneObject& owner = rig.rt.createObject("Owner");
        owner.setPosition({2, 0.5f, -1});
        loot = &owner.addComponent<DropItems>();
        loot->_DropItems = items;
        loot->dropRange = dropRange;
        rig.rt.endBatch();
    }
    // Finds drops by the \"(Clone)\" in their names among the root objects. The templates, named
    // \"Item 0\" and so on, are therefore not counted.
    std::vector<SceneObject*> drops() const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : rig.rt.roots())
            if (o->name().find("(Clone)") != std::string::npos) out.push_back(o);
        return out;
    }
};

TEST(DropItems, EveryItemStartsOneUnitAboveTheOwnerWithinDropRangeAtScaleZero) {
    LootScene s(3, 2.0f);
    s.loot->Drop(1.0f);
    const auto items = s.drops();
    ASSERT_EQ(items.size(), 3u);
    for (SceneObject* item : items) {
        const Vec3 p = item->position();
        EXPECT_FLOAT_EQ(p.y, 1.5f);
        // Horizontal distance from the owner at (2, 0.5, -1); the height is checked apart, as 0.5
        // + 1.
        EXPECT_LE(std::hypot(p.x - 2.0f, p.z + 1.0f), 2.0f);
        EXPECT_EQ(item->localScale(), Vec3::zero());
    }
    // Spread by a random point, not stacked.
    EXPECT_NE(items[0]->position(), items[1]->position());
}

TEST(DropItems, ItemsHideForTheDelayThenGrowOverAQuarterSecondAndStopJustBelowOne) {
    LootScene s(2);
    s.loot->Drop(0.5f);
    auto items = s.drops();
    ASSERT_EQ(items.size(), 2u);
    // At 60 frames a second.
    std::vector<float> scales;
    // scales[i] holds the size after i + 1 frames. The 0.5 s delay is 30 frames, so samples 0 to
    // 28 must be zero and growth is checked from 30 on; sample 29 falls on the boundary and is
    // left open.
    for (int frame = 0; frame < 60; ++frame) {
        s.rig.frames(1);
        scales.push_back(items[0]->localScale().x);
        EXPECT_EQ(items[0]->localScale(), items[1]->localScale());
    }
    for (int frame = 0; frame < 29; ++frame) EXPECT_EQ(scales[frame], 0.0f) << frame;
    float last = 0.0f;
    for (int frame = 30; frame < 60; ++frame) {
        EXPECT_GE(scales[frame], last) << frame;
        last = scales[frame];
    }
    EXPECT_LT(last, 1.0f);
    EXPECT_GT(last, 0.999f);
    // Reached within a quarter second of the delay, then left alone.
    EXPECT_EQ(scales[59], scales[50]);
}

TEST(DropItems, NoTemplatesNoLoot) {
    LootScene s(0);
    s.loot->Drop(0.0f);
    s.rig.frames(30);
    EXPECT_TRUE(s.drops().empty());
    // An empty list must also leave no routine waiting out the delay.
    EXPECT_EQ(s.loot->runningRoutineCount(), 0u);
}

}  // namespace
