// The player's throwables list: what the handler finds and makes at creation, the buttons and
// the selection at start, and selection by name.
#include <gtest/gtest.h>

#include "inventory/InventoryScene.h"

namespace {

using namespace testsupport;

// Checks the throwables handler in three stages: the pool and references it has after creation,
// the list and selection it builds at start, and selection by name. Ownership decides the second
// stage: an owned kind keeps its quantity and gets a button, and the first owned one becomes the
// selection shown on the HUD. The handler also publishes itself through the static Instance, which
// has to point at the handler of the current scene.
TEST(ThrowablesList, CreationMakesThePoolAndFindsTheHud) {
    InventoryScene s;
    s.frames(1);
    Corvane::ThrowablesHandler& h = *s.throwables;
    EXPECT_EQ(Corvane::ThrowablesHandler::Instance.get(), &h);
    ASSERT_TRUE(h.ThrowablesPool);
    EXPECT_EQ(h.ThrowablesPool->name(), "ThrowablesPool");
    EXPECT_EQ(h.ThrowablesPool->parent(), nullptr);
    EXPECT_EQ(h.ThrowablesIcon.get(), s.throwablesIcon.get());
    EXPECT_EQ(h.ThrowableItemQuantityText.get(), s.throwablesCount.get());
    EXPECT_EQ(h.ThrowablesHUD.get(), s.throwablesHud.get());
    EXPECT_EQ(h.PickupMessagesContainer.get(), s.messages.get());
    EXPECT_EQ(h._Controller.get(), s.game.controller.get());
    EXPECT_EQ(h._inventory.get(), &s.inventory());
}

TEST(ThrowablesList, StartListsTheOwnedKindsEmptiesTheOthersAndSelectsTheFirstOwned) {
    struct Case {
        const char* what;
        std::vector<ThrowableKind> kinds;
        std::vector<std::string> buttons;
        std::vector<int> counts;
        int selected;
        const char* countText;  // "" : the HUD keeps its designer state
        float hudAlpha;
    };
    // With the first kind not owned, its 3 is cleared to 0 and the selection moves to index 1 with
    // count 2. With none owned the index still reads 0, so the index alone does not tell that
    // something is selected; here the HUD is hidden with alpha 0.
    const Case cases[] = {
        {"all owned", {{"Grenade", 3}, {"Molotov", 2}}, {"Grenade", "Molotov"}, {3, 2}, 0, "3", 1.0f},
        {"first not owned", {{"Grenade", 3, false}, {"Molotov", 2}}, {"Molotov"}, {0, 2}, 1, "2", 1.0f},
        {"none owned", {{"Grenade", 3, false}, {"Molotov", 2, false}}, {}, {0, 0}, 0, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryScene s([&](InventorySceneOptions& o) { o.throwables = c.kinds; });
        s.frames(2);
        EXPECT_EQ(s.names(s.screenUi().allSlots_Throwables), c.buttons);
        for (std::size_t i = 0; i < c.counts.size(); ++i)
            EXPECT_EQ(s.throwables->AllThrowables[i]._ItemQuantity, c.counts[i]) << i;
        EXPECT_EQ(s.throwables->_currentEquipped, c.selected);
        EXPECT_EQ(s.throwablesCount->text, c.countText);
        EXPECT_FLOAT_EQ(s.throwablesHud->getComponent<platform::CanvasGroup>()->alpha(), c.hudAlpha);
        // Each button adds a cell width plus 20, so a tab without buttons has width 0.
        EXPECT_FLOAT_EQ(s.throwablesTab->size.x, c.buttons.size() * (kCellWidth + 20.0f));
    }
}

TEST(ThrowablesList, ButtonsShowTheKindsIconAndSelectTheKind) {
    InventoryScene s;
    s.frames(2);
    const auto& buttons = s.screenUi().allSlots_Throwables;
    // Stops the test before buttons[1] is read from a list that is too short.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->child("Icon")->getComponent<platform::Image>()->sprite, s.kindIcons[1]);
    EXPECT_EQ(buttons[1]->getComponent<Corvane::ItemIdentifier_Throwables>()->itemName, "Molotov");
    s.throwables->SelectThisItem("Molotov");
    EXPECT_EQ(s.throwables->_currentEquipped, 1);
    EXPECT_EQ(s.throwablesIcon->sprite, s.kindIcons[1]);
    EXPECT_EQ(s.throwablesCount->text, "2");
    s.throwables->SelectThisItem("Flare");  // unknown: the selection stays
    EXPECT_EQ(s.throwables->_currentEquipped, 1);
}

}  // namespace
