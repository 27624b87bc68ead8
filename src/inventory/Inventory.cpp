/*
 * Runs the inventory screen from three sources: the player's input opens and closes it each frame,
 * tab clicks choose which container is shown, and calls from pickups add item buttons. The weapons
 * tab is rebuilt from the weapon handler whenever it is shown, while the powerup and throwable
 * tabs grow one button at a time through addSlot. The lists in _InventoryUI are the shared state:
 * addSlot prunes and extends them, and their sizes set the container widths. onCreate has to find
 * the screen's parts before anything else here can work on them.
 */
#include "inventory/Inventory.h"

#include "hud/GameOver.h"
#include "inventory/ItemIdentifier_Throwables.h"
#include "inventory/ItemIdentifier_Weapons.h"
#include "platform/World.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

namespace {

// A tab is held as its CanvasGroup, so the Button is looked up on the same object. A tab without
// either one is left unbound.
void bindClick(const platform::Ref<platform::CanvasGroup>& tab, void (Inventory::*onClick)()) {
    platform::CanvasGroup* group = tab.get();
    platform::Button* button = group ? group->object().getComponent<platform::Button>() : nullptr;
    if (!button) return;
    // The listener keeps only the method and finds the inventory at the moment of the click, so a
    // click that arrives after the inventory is destroyed does nothing instead of reaching a dead
    // object.
    button->onClick.addListener([onClick] {
        if (Inventory* inventory = Inventory::Instance.get()) (inventory->*onClick)();
    });
}

void setAlpha(const platform::Ref<platform::CanvasGroup>& group, float alpha) {
    if (platform::CanvasGroup* g = group.get()) g->setAlpha(alpha);
}

void showContainer(const platform::Ref<platform::UiRect>& container, bool shown) {
    if (platform::UiRect* rect = container.get()) rect->object().setActive(shown);
}

}  // namespace

void Inventory::onCreate() {
    Instance.set(*this);
    Current = this;
    // Must come before the bindClick calls, which read the tab references that Initialize fills
    // in.
    _InventoryUI.Initialize(world());
    bindClick(_InventoryUI.WeaponsButton, &Inventory::OnCLick_Weapons);
    bindClick(_InventoryUI.PowerupsButton, &Inventory::OnCLick_Powerups);
    bindClick(_InventoryUI.ThrowablesButton, &Inventory::OnCLick_Throwables);
}

void Inventory::onDestroy() {
    Instance.clear(*this);
    // Cleared only while it still points here, so an older inventory destroyed late does not
    // unregister a newer one.
    if (Current.raw() == this) Current.reset();
}

void Inventory::onStart() {
    _WeaponHandler = world().findObjectOfType<WeaponHandler>();
    _ThrowablesHandler = ThrowablesHandler::Instance.ref();
    // Goes after the handler lookup, because showing the weapons tab builds its buttons from
    // _WeaponHandler. The screen itself stays hidden.
    OnCLick_Weapons();
}

void Inventory::onFrame() {
    const CorvaneFPSController* controller = CorvaneFPSController::Instance.get();
    const GameOver* gameOver = GameOver::Instance.get();
    // The game-over flag overrides the input, so a screen that is open when the game ends closes
    // on the next frame step.
    const bool open = controller && controller->Inputs.inventoryInput && !(gameOver && gameOver->isGameOver);
    // setOpen runs only on a change. Calling it every frame would keep overwriting a time scale
    // set by another screen.
    if (open != inventoryIsOpen) setOpen(open);
}

void Inventory::setOpen(bool open) {
    inventoryIsOpen = open;
    platform::Time& time = world().time();
    if (PauseGameWhileOpen) {
        if (open)
            time.setScale(kInventoryTimeScale);
        else if (time.scale() == kInventoryTimeScale)  // another screen's scale set meanwhile stays
            time.setScale(1.0f);
    }
    if (platform::SceneObject* canvas = _InventoryUI.InventoryCanvas.get()) {
        canvas->setActive(open);
        if (auto* group = canvas->getComponent<platform::CanvasGroup>()) group->setAlpha(open ? 1.0f : 0.0f);
    }
}

// ---- tabs ----------------------------------------------------------------------------------

void Inventory::OnCLick_Weapons() { showTab(Tab::Weapons); }
void Inventory::OnCLick_Powerups() { showTab(Tab::Powerups); }
void Inventory::OnCLick_Throwables() { showTab(Tab::Throwables); }

// Applies one choice to the tab buttons, the containers and the scroll view together. Choosing
// Powerups, for instance, gives the tab alphas 0.5, 1 and 0.5, shows only the powerups container
// and makes it the scroll content.
void Inventory::showTab(Tab tab) {
    InventoryUI& ui = _InventoryUI;
    setAlpha(ui.WeaponsButton, tab == Tab::Weapons ? 1.0f : kInactiveTabAlpha);
    setAlpha(ui.PowerupsButton, tab == Tab::Powerups ? 1.0f : kInactiveTabAlpha);
    setAlpha(ui.ThrowablesButton, tab == Tab::Throwables ? 1.0f : kInactiveTabAlpha);
    // Only weapons are rebuilt here, since their source is the handler's list. The other two tabs
    // are kept up to date as items are added and used.
    if (tab == Tab::Weapons) UpdateInventorySlots_Weapons();
    showContainer(ui.SlotsContainer_Weapons, tab == Tab::Weapons);
    showContainer(ui.SlotsContainer_Powerups, tab == Tab::Powerups);
    showContainer(ui.SlotsContainer_Throwables, tab == Tab::Throwables);
    const platform::Ref<platform::UiRect>& chosen = tab == Tab::Weapons    ? ui.SlotsContainer_Weapons
                                                    : tab == Tab::Powerups ? ui.SlotsContainer_Powerups
                                                                           : ui.SlotsContainer_Throwables;
    // The scroll view must follow the visible container, or dragging would move a hidden one. A
    // missing container clears the content.
    platform::SceneObject* canvas = ui.InventoryCanvas.get();
    if (auto* scroll = canvas ? canvas->getComponentInChildren<platform::ScrollView>(true) : nullptr)
        scroll->content = chosen ? &chosen->object() : nullptr;
}

// ---- item buttons --------------------------------------------------------------------------

platform::SceneObject* Inventory::addSlot(const platform::Ref<platform::SceneObject>& prefab,
                                          const platform::Ref<platform::UiRect>& container, const std::string& name,
                                          std::vector<platform::Ref<platform::SceneObject>>& list) {
    platform::SceneObject* original = prefab.get();
    platform::UiRect* parent = container.get();
    // Buttons destroyed meanwhile (a powerup kind used up) are no longer in the tab.
    std::erase_if(list, [](const platform::Ref<platform::SceneObject>& r) { return !r; });
    // The list has already been pruned at this point, so a caller that sizes its container from
    // the list gets the right count even when no button is added.
    if (!original || !parent) return nullptr;
    platform::SceneObject& slot = world().clone(*original, &parent->object());
    // Whatever placement the template carries, the copy starts at unit scale with no offset or
    // rotation relative to its container.
    slot.setLocalScale(platform::Vec3::one());
    slot.setLocalPosition({});
    slot.setLocalRotation(platform::Quat::identity());
    slot.setName(name);
    list.emplace_back(&slot);
    return &slot;
}

// Replaces all weapon buttons with one per handler entry. Without a handler the tab ends up empty
// with width 0.
void Inventory::UpdateInventorySlots_Weapons() {
    InventoryUI& ui = _InventoryUI;
    const WeaponHandler* handler = _WeaponHandler.get();
    ui.ResizeSlotsContainer_Weapons(handler ? static_cast<int>(handler->Weapons.size()) : 0);
    // Empties the list before the loop, since addSlot only appends and the old buttons would
    // otherwise remain beside the new ones.
    ui.ClearSLots();
    if (!handler) return;
    for (const WeaponClassification& entry : handler->Weapons) {
        platform::SceneObject* slot =
            addSlot(ui.slotPrefab_Weapons, ui.SlotsContainer_Weapons, entry.WeaponName, ui.allSlots_Weapons);
        if (auto* item = slot ? slot->getComponent<ItemIdentifier_Weapons>() : nullptr) {
            item->Weapon_ID = entry.Weapon_ID;
            item->SetUI(entry.UIIcon);
        }
    }
}

// Adds a single button without a rebuild. The next time the weapons tab is shown, the buttons are
// made again from the handler, so the weapon must also be in the handler's list to stay visible.
void Inventory::AddInventorySlot_Weapons(int Weapon_ID, const platform::SpriteRef& UIIcon, const std::string& wpnName) {
    InventoryUI& ui = _InventoryUI;
    platform::SceneObject* slot =
        addSlot(ui.slotPrefab_Weapons, ui.SlotsContainer_Weapons, wpnName, ui.allSlots_Weapons);
    if (auto* item = slot ? slot->getComponent<ItemIdentifier_Weapons>() : nullptr) {
        item->Weapon_ID = Weapon_ID;
        item->SetUI(UIIcon);
    }
    ui.ResizeSlotsContainer_Weapons(static_cast<int>(ui.allSlots_Weapons.size()));
}

// Returns the button's component so that the powerup's record can keep it and update its count
// later. The result is null when the template, the container or the component is missing.
ItemIdentifier_Powerups* Inventory::AddInventorySlot_Powerups(PowerupType _PowerupType) {
    InventoryUI& ui = _InventoryUI;
    platform::SceneObject* slot =
        addSlot(ui.slotPrefab_Powerups, ui.SlotsContainer_Powerups, enumName(_PowerupType), ui.allSlots_Powerups);
    auto* item = slot ? slot->getComponent<ItemIdentifier_Powerups>() : nullptr;
    // The button's onStart uses this kind to look up its icon and count, so it must be set before
    // that runs.
    if (item) item->_PowerupType = _PowerupType;
    ui.ResizeSlotsContainer_Powerups(static_cast<int>(ui.allSlots_Powerups.size()));
    return item;
}

// Makes a new button on every call without looking for an existing one of the same name, so the
// caller should call it once per kind.
void Inventory::AddInventorySlot_Throwables(const std::string& _itemName, const platform::SpriteRef& UIIcon) {
    InventoryUI& ui = _InventoryUI;
    platform::SceneObject* slot =
        addSlot(ui.slotPrefab_Throwables, ui.SlotsContainer_Throwables, _itemName, ui.allSlots_Throwables);
    if (auto* item = slot ? slot->getComponent<ItemIdentifier_Throwables>() : nullptr) {
        item->itemName = _itemName;
        item->SetUI(UIIcon);
    }
    ui.ResizeSlotsContainer_Throwables(static_cast<int>(ui.allSlots_Throwables.size()));
}

void Inventory::OnSelectThrowableItem(const std::string& _itemName) {
    // The handler's own selection: every matching entry in turn, the last one stays selected.
    ThrowablesHandler* handler = _ThrowablesHandler.get();
    // The reference taken in onStart may be empty by now or may never have been filled, so the
    // current handler is looked up as a fallback.
    if (!handler) handler = ThrowablesHandler::Instance.get();
    if (handler) handler->SelectThisItem(_itemName);
}

}  // namespace Corvane
