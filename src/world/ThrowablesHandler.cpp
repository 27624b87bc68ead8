/*
 * Keeps the player's throwables list in step with the HUD and the inventory screen. Creation makes
 * the pool and looks up the HUD objects; start finds the other components, hides the arms and
 * fills the inventory, which ends with the first selection. Selection and pickups match entries by
 * the template's name, not by the entry's own ItemName, and both redraw the icon and count from
 * _currentEquipped.
 */
#include "world/ThrowablesHandler.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "world/PickupMessage.h"

namespace Corvane {

namespace {
// keyOf returns a reference, so the empty key needs static storage; a temporary would dangle.
const std::string kNoKey;
}

const std::string& ThrowablesHandler::keyOf(const Throwables& entry) {
    const ThrowableItem* item = entry._ThrowableItem.get();
    return item ? item->ItemName : kNoKey;
}

void ThrowablesHandler::onCreate() {
    _currentEquipped = 0;
    Instance.set(*this);
    platform::World& w = world();
    platform::SceneObject& pool = w.createObject("ThrowablesPool");
    pool.setPosition({});
    pool.setRotation(platform::Quat::identity());
    ThrowablesPool = &pool;
    PickupMessagesContainer = w.find("PickupMessagesContainer");
    ThrowablesHUD = w.find("ThrowablesHUD");
    if (platform::SceneObject* icon = w.find("ThrowablesIcon")) ThrowablesIcon = icon->getComponent<platform::Image>();
    if (platform::SceneObject* count = w.find("ThrowableItemQuantityText"))
        ThrowableItemQuantityText = count->getComponent<platform::Text>();
    if (auto* stats = w.findService<platform::Stats>()) stats->declare(kPickupsCounter);
}

void ThrowablesHandler::onStart() {
    _Controller = object().getComponent<CorvaneFPSController>();
    _ammoManager = gc_AmmoManager::Instance.ref();
    _inventory = world().findObjectOfType<ThrowablesInventory>();
    for (Throwables& entry : AllThrowables)
        if (WeaponThrowable* arm = entry.Throwable.get()) arm->object().setActive(false);
    // Must follow the _inventory lookup above: with a null reference the buttons are skipped,
    // though an entry is still selected.
    InitializeInventory();
}

void ThrowablesHandler::onDestroy() { Instance.clear(*this); }

void ThrowablesHandler::InitializeInventory() {
    for (Throwables& entry : AllThrowables) {
        if (!entry.AddToInventory) {
            // Drops any count set by the designer, so the first pickup of an unowned kind takes it
            // from 0 to 1, not from the default 10 to 11.
            entry._ItemQuantity = 0;
            continue;
        }
        if (ThrowablesInventory* inventory = _inventory.get())
            inventory->AddInventorySlot_Throwables(keyOf(entry), entry._ItemIcon);
    }
    // If no kind is owned, this loop selects nothing and the HUD group keeps its alpha.
    for (const Throwables& entry : AllThrowables)
        if (entry.AddToInventory) {
            SelectThisItem(keyOf(entry));
            return;
        }
}

void ThrowablesHandler::SelectThisItem(const std::string& name) {
    for (std::size_t i = 0; i < AllThrowables.size(); ++i) {
        if (keyOf(AllThrowables[i]) != name) continue;
        if (platform::SceneObject* hud = ThrowablesHUD.get())
            if (auto* group = hud->getComponent<platform::CanvasGroup>()) group->setAlpha(1.0f);
        _currentEquipped = static_cast<int>(i);
        UpdateCurrentSelectedThrowableUI();
    }
}

void ThrowablesHandler::UpdateCurrentSelectedThrowableUI() {
    // The index is a reflected field and the list may be empty, so it is checked first: with no
    // entries, 0 >= 0 returns here.
    if (_currentEquipped < 0 || _currentEquipped >= static_cast<int>(AllThrowables.size())) return;
    const Throwables& entry = AllThrowables[static_cast<std::size_t>(_currentEquipped)];
    if (platform::Image* icon = ThrowablesIcon.get()) icon->sprite = entry._ItemIcon;
    if (platform::Text* count = ThrowableItemQuantityText.get()) count->text = std::to_string(entry._ItemQuantity);
}

void ThrowablesHandler::AddItemOnPickup(const std::string& name) {
    for (Throwables& entry : AllThrowables) {
        if (keyOf(entry) != name) continue;
        // Comes before the redraw below, so the HUD shows the new count when this kind is the
        // selected one.
        entry._ItemQuantity += 1;
        if (auto* stats = world().findService<platform::Stats>()) stats->add(kPickupsCounter);
        ShowPickupMessage(name);
        UpdateCurrentSelectedThrowableUI();
        // A kind already owned has its button, so returning here avoids adding a second.
        if (entry.AddToInventory) return;
        entry.AddToInventory = true;
        if (ThrowablesInventory* inventory = _inventory.get())
            inventory->AddInventorySlot_Throwables(keyOf(entry), entry._ItemIcon);
        return;
    }
}

void ThrowablesHandler::ShowPickupMessage(const std::string& name) {
    showPickupMessage(world(), PickupTextPrefab, PickupMessagesContainer, "Picked " + name);
}

}  // namespace Corvane
