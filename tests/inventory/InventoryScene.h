#pragma once
// A playable scene with the inventory: the GameScene (player, HUD, managers) plus the inventory
// screen by its level names ("Inventory" with a scroll view, "ItemContainer" with the three grid
// containers of 100-wide cells, the tab buttons), the item-button templates (each button's click
// bound to its item component, as a screen designer binds it), "PickupMessagesContainer" with a
// text template, "PowerupsHUD" with a timed-element template (slider with "Fill Area/Fill"),
// the throwables HUD, the player's weapon slots (WeaponRig's designs) and a throwables handler
// listing the given kinds. Extra weapons in the rig (not in the slots) wait for pickups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inventory/Inventory.h"
#include "inventory/ItemIdentifier_Powerups.h"
#include "inventory/ItemIdentifier_Throwables.h"
#include "inventory/ItemIdentifier_Weapons.h"
#include "inventory/PowerupsManager.h"
#include "inventory/Powerups_HUD.h"
#include "platform/Stats.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/UiHost.h"
#include "support/GameScene.h"
#include "support/WeaponRig.h"
#include "world/ThrowableItem.h"
#include "world/ThrowablesHandler.h"

namespace testsupport {

inline constexpr float kCellWidth = 100.0f;

struct ThrowableKind {
    std::string name;
    int quantity = 10;
    bool owned = true;  // AddToInventory
};

struct InventorySceneOptions {
    std::vector<WeaponDesign> held = threeWeapons();  // in the weapon slots
    std::vector<WeaponDesign> spare;                  // in the rig, inactive, for pickups
    std::vector<ThrowableKind> throwables = {{"Grenade", 3}, {"Molotov", 2}};
    bool pauseGameWhileOpen = true;
};

class InventoryScene {
public:
    InventorySceneOptions opts;
    WeaponSlots slots;
    platform::Ref<platform::SceneObject> screen, messages, powerupsHud, throwablesHud;
    platform::Ref<platform::UiRect> weaponsTab, powerupsTab, throwablesTab;
    platform::Ref<platform::ScrollView> scroll;
    platform::Ref<Corvane::ThrowablesHandler> throwables;
    platform::Ref<platform::Image> throwablesIcon;
    platform::Ref<platform::Text> throwablesCount;
    std::vector<platform::SpriteRef> kindIcons;
    platform::Ref<platform::SceneObject> pickupText;  // the pickup message template
    // Last: it builds the scene in its constructor, filling the members above.
    GameScene game;
    platform::Runtime& rt = game.rt;  // not yet bound while `game` builds: the builders use game.rt

    // `design` changes the default options.
    explicit InventoryScene(const std::function<void(InventorySceneOptions&)>& design = {})
        : opts(designed(design)), game(gameOptions(*this)) {}

    Corvane::Inventory& inventory() { return *game.inventory; }
    Corvane::PowerupsManager& powerups() { return *game.powerups; }
    Corvane::gc_AmmoManager& ammo() { return *game.ammo; }
    Corvane::CorvaneFPSController& controller() { return *game.controller; }
    void frames(int n) { game.frames(n); }
    void run(double seconds) { game.run(seconds); }

    platform::Ui& ui() { return rt.service<platform::Ui>(); }
    bool press(const std::string& name) { return platform::UiHost::press(ui(), name); }
    double counter(const std::string& name) { return rt.service<platform::Stats>().get(name); }
    // The inventory button held (open) or released; two frames (the input record is refreshed
    // after the inventory's frame step).
    void holdInventory(bool held) {
        if (held)
            game.keys().pressButton("Inventory");
        else
            game.keys().releaseButton("Inventory");
        frames(2);
    }
    // Opens the screen on the weapons tab (rebuilt from the slots) and lets its buttons settle.
    bool openWeaponsTab() {
        holdInventory(true);
        const bool pressed = press("WeaponsButton");
        frames(1);
        return pressed;
    }
    // Past the slots' first take-out (registered at 0.2 s, taken out 0.5 s later for 1 s).
    void untilArmed() { run(1.9); }
    int current() const {
        for (std::size_t i = 0; i < slots.weapons.size(); ++i)
            if (game.ammo->_currentWeapon == slots.weapons[i].get()) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> names(const std::vector<platform::Ref<platform::SceneObject>>& list) const {
        std::vector<std::string> out;
        for (const auto& r : list)
            if (r) out.push_back(r->name());
        return out;
    }
    // A trigger box around the player's body (the pickup's components are added by the caller).
    platform::SceneObject& triggerAtPlayer(const std::string& name) {
        platform::SceneObject& o = rt.createObject(name);
        o.setPosition(game.player->position() + platform::Vec3{0.0f, 1.0f, 0.0f});
        auto& box = o.addComponent<platform::BoxCollider>();
        box.setSize({2.0f, 2.0f, 2.0f});
        box.setTrigger(true);
        return o;
    }
    // The texts of the pickup lines now shown.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const platform::SceneObject* line : messages->children())
            if (!line->pendingDestroy())
                if (auto* text = line->getComponent<platform::Text>()) out.push_back(text->text);
        return out;
    }
    Corvane::InventoryUI& screenUi() { return inventory()._InventoryUI; }
    // The live button named `name` in a tab, or null.
    template <class Item>
    Item* button(const std::vector<platform::Ref<platform::SceneObject>>& list, const std::string& name) {
        for (const auto& r : list)
            if (r && r->name() == name && !r->pendingDestroy()) return r->getComponent<Item>();
        return nullptr;
    }

private:
    static InventorySceneOptions designed(const std::function<void(InventorySceneOptions&)>& design) {
        InventorySceneOptions o;
        if (design) design(o);
        return o;
    }
    static GameSceneOptions gameOptions(InventoryScene& self) {
        GameSceneOptions o;
        o.addToScene = [&self](GameScene&) { self.addInventory(); };
        return o;
    }
    static void bindClick(platform::SceneObject& button, platform::Component& target, const char* operation) {
        button.getComponent<platform::Button>()->onClick.bindings.push_back({target, operation, {}});
    }
    platform::SceneObject& itemTemplate(const std::string& name) {
        using namespace platform;
        SceneObject& t = game.rt.createObject(name, &game.rt.levelTemplates());
        t.addComponent<UiRect>().size = {kCellWidth, kCellWidth};
        t.addComponent<Image>();
        t.addComponent<CanvasGroup>();
        t.addComponent<Button>();
        return t;
    }
    platform::UiRect& container(platform::SceneObject& parent, const std::string& name) {
        platform::SceneObject& c = game.rt.createObject(name, &parent);
        auto& rect = c.addComponent<platform::UiRect>();
        rect.size = {0.0f, 120.0f};
        c.addComponent<platform::GridLayout>().cellSize = {kCellWidth, kCellWidth};
        return rect;
    }
    platform::CanvasGroup& tabButton(platform::SceneObject& parent, const std::string& name) {
        platform::SceneObject& b = game.rt.createObject(name, &parent);
        b.addComponent<platform::UiRect>();
        b.addComponent<platform::Image>();
        b.addComponent<platform::Button>();
        return b.addComponent<platform::CanvasGroup>();
    }

    void addInventory() {
        using namespace platform;
        using namespace Corvane;
        SceneObject& canvas = game.rt.createObject("Inventory Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& s = game.rt.createObject("Inventory", &canvas);
        s.addComponent<UiRect>();
        s.addComponent<CanvasGroup>();
        screen = &s;
        SceneObject& items = game.rt.createObject("ItemContainer", &s);
        items.addComponent<UiRect>();
        weaponsTab = &container(items, "SlotsContainer_Weapons");
        powerupsTab = &container(items, "SlotsContainer_Powerups");
        throwablesTab = &container(items, "SlotsContainer_Throwables");
        scroll = &items.addComponent<ScrollView>();
        tabButton(s, "WeaponsButton");
        tabButton(s, "PowerupsButton");
        tabButton(s, "ThrowablesButton");

        InventoryUI& ui = game.inventory->_InventoryUI;
        game.inventory->PauseGameWhileOpen = opts.pauseGameWhileOpen;
        SceneObject& weaponSlot = itemTemplate("Weapon Slot");
        auto& weaponItem = weaponSlot.addComponent<ItemIdentifier_Weapons>();
        weaponItem.Icon = weaponSlot.getComponent<Image>();
        bindClick(weaponSlot, weaponItem, "OnItemSelect");
        ui.slotPrefab_Weapons = &weaponSlot;
        SceneObject& powerupSlot = itemTemplate("Powerup Slot");
        auto& powerupItem = powerupSlot.addComponent<ItemIdentifier_Powerups>();
        powerupItem.Icon = powerupSlot.getComponent<Image>();
        powerupItem.powerupsCountText = &game.rt.createObject("Count", &powerupSlot).addComponent<Text>();
        bindClick(powerupSlot, powerupItem, "OnItemSelect");
        ui.slotPrefab_Powerups = &powerupSlot;
        SceneObject& throwableSlot = itemTemplate("Throwable Slot");
        game.rt.createObject("Icon", &throwableSlot).addComponent<Image>();
        auto& throwableItem = throwableSlot.addComponent<ItemIdentifier_Throwables>();
        bindClick(throwableSlot, throwableItem, "OnItemSelect");
        ui.slotPrefab_Throwables = &throwableSlot;

        messages = &game.rt.createObject("PickupMessagesContainer", &canvas);
        SceneObject& line = game.rt.createObject("Pickup Text", &game.rt.levelTemplates());
        line.addComponent<Text>();

        SceneObject& timed = game.rt.createObject("PowerupsHUD", &canvas);
        powerupsHud = &timed;
        SceneObject& element = game.rt.createObject("Powerup Element", &game.rt.levelTemplates());
        element.addComponent<CanvasGroup>().setAlpha(0.0f);
        auto& hud = element.addComponent<Powerups_HUD>();
        hud.Icon = &element.addComponent<Image>();
        SceneObject& sliderObject = game.rt.createObject("Slider", &element);
        auto& slider = sliderObject.addComponent<Slider>();
        slider.setValue(1.0f);
        hud.durationSlider = &slider;
        SceneObject& fillArea = game.rt.createObject("Fill Area", &sliderObject);
        game.rt.createObject("Fill", &fillArea).addComponent<Image>().color = Color::green();
        game.powerups->PowerupsHUDPrefab = &element;

        SceneObject& hudObject = game.rt.createObject("ThrowablesHUD", &canvas);
        hudObject.addComponent<CanvasGroup>().setAlpha(0.0f);
        throwablesHud = &hudObject;
        throwablesIcon = &game.rt.createObject("ThrowablesIcon", &hudObject).addComponent<Image>();
        throwablesCount = &game.rt.createObject("ThrowableItemQuantityText", &hudObject).addComponent<Text>();

        slots = addWeaponSlots(game.rt, *game.player, *game.camera, opts.held);
        for (const WeaponDesign& design : opts.spare) slots.addWeapon(game.rt, design).setActive(false);

        auto& handler = game.player->addComponent<ThrowablesHandler>();
        handler.PickupTextPrefab = &line;
        for (const ThrowableKind& kind : opts.throwables) {
            SceneObject& item = game.rt.createObject(kind.name, &game.rt.levelTemplates());
            item.addComponent<ThrowableItem>().ItemName = kind.name;
            auto icon = std::make_shared<Sprite>();
            icon->name = kind.name + " Icon";
            kindIcons.push_back(icon);
            Throwables entry;
            entry.ItemName = kind.name;
            entry._ThrowableItem = item.getComponent<ThrowableItem>();
            entry._ItemQuantity = kind.quantity;
            entry._ItemIcon = icon;
            entry.AddToInventory = kind.owned;
            handler.AllThrowables.push_back(entry);
        }
        throwables = &handler;
        pickupText = &line;
    }
};

}  // namespace testsupport
