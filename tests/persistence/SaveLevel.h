#pragma once
// One run of a small playable level with saving: a runtime (its preferences store in memory or
// in a file, so a second SaveLevel on the same file is the game's next run), a catalogue of two
// scenes that both build this level, and the level itself, built as a loaded level is (one
// batch): a floor, the HUD objects, "InteractionIcon" and "InteractionText", the managers, the
// screens with their SaveUIController, and a "Player" with its capsule, controller, weapon
// slots ("Pistol", "Rifle", "Knife"), a throwables handler with a "Grenade" kind (arm and
// template), its PlayerSaver, and the scene's SaveComponentsHelper listing every weapon.
// A scene load (a restart, a load click) rebuilds it; the references below then name the
// new level's objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hud/gc_PlayerHealthManager.h"
#include "persistence/LoadSlotsHelper.h"
#include "persistence/PlayerSaver.h"
#include "persistence/SaveComponentsHelper.h"
#include "persistence/SaveSlotsHelper.h"
#include "persistence/SaveTrigger.h"
#include "persistence/SaveUIController.h"
#include "platform/Runtime.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "support/HudObjects.h"
#include "support/StandardRuntime.h"
#include "support/WeaponRig.h"
#include "weapons/gc_AmmoManager.h"
#include "world/ThrowableItem.h"
#include "world/ThrowablesHandler.h"
#include "world/WeaponThrowable.h"

namespace savetests {

using namespace platform;
using namespace Corvane;
using testsupport::kFrame;

struct SaveLevelOptions {
    std::string storeFile;        // "" keeps the store in memory
    bool throwables = true;       // the player carries a ThrowablesHandler
    bool registerWeapons = true;  // the SaveComponentsHelper lists the weapons
    // Runs at the end of each build, inside the batch (extra save points, designer changes).
    std::function<void(class SaveLevel&)> extra;

    SaveLevelOptions& store(std::string file) {
        storeFile = std::move(file);
        return *this;
    }
    SaveLevelOptions& withoutThrowables() {
        throwables = false;
        return *this;
    }
    SaveLevelOptions& withoutRegister() {
        registerWeapons = false;
        return *this;
    }
    SaveLevelOptions& with(std::function<void(class SaveLevel&)> f) {
        extra = std::move(f);
        return *this;
    }
};

class SaveLevel : public testsupport::HudObjects {
public:
    Runtime rt{testsupport::standardSettings()};
    SaveLevelOptions options;

    Ref<SceneObject> player, interactionIcon, screensRoot, hudRoot, pauseUi, saveUi, loadUi;
    Ref<CorvaneFPSController> controller;
    Ref<CharacterCapsule> capsule;
    Ref<gc_PlayerHealthManager> display;
    Ref<PlayerSaver> saver;
    Ref<SaveComponentsHelper> helper;
    Ref<SaveUIController> screens;
    Ref<ThrowablesHandler> throwables;
    Ref<WeaponThrowable> grenadeArm;
    Ref<ThrowableItem> grenadeItem;
    Ref<CanvasGroup> icon;
    Ref<Text> interactionText;
    Ref<CrosshairProceduralCorvane> crosshairMotion;
    testsupport::WeaponSlots slots;
    SpriteRef grenadeIcon;

    explicit SaveLevel(SaveLevelOptions o = {}) : options(std::move(o)) {
        rt.log().setCapture(true);
        if (!options.storeFile.empty()) StoreHost::openFile(prefs(), options.storeFile);
        rt.catalogue().add({"Level 1", 0, ""});
        rt.catalogue().add({"Level 2", 1, ""});
        rt.setSceneBuilder([this](Runtime&, const SceneEntry&) {
            build();
            return true;
        });
        rt.setActiveScene({"Level 1", 0, ""});
        if (auto* physics = rt.findService<PhysicsWorld>()) physics->addStaticBox({0, -0.5f, 0}, {40, 0.5f, 40}, {});
        build();
    }

    Preferences& prefs() { return rt.service<Preferences>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(kFrame);
    }
    // Until the first weapon is in the hands (the slots' start routines are done).
    void untilArmed() { frames(static_cast<int>(1.9 / kFrame)); }
    // Whether a captured log line starts with `prefix`.
    bool loggedStarting(const std::string& prefix) {
        for (const auto& l : rt.log().captured())
            if (l.text.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // A save point: a trigger box at `at` with `message`, listing `previous`, whose resume
    // events write "<name> resumed" through a listener counted in `resumed`.
    SaveTrigger& addSavePoint(const std::string& name, Vec3 at, const std::string& message,
                              std::vector<SaveTrigger*> previous = {}) {
        SceneObject& o = rt.createObject(name);
        o.setPosition(at);
        o.addComponent<BoxCollider>().size = {2, 2, 2};
        auto& point = o.addComponent<SaveTrigger>();
        point.ProgressMessage = message;
        for (SaveTrigger* p : previous) point.PreviousSaveTriggers.emplace_back(p);
        point.OnResumeFromHere.addListener([this, name] { resumed.push_back(name); });
        return point;
    }
    std::vector<std::string> resumed;  // resume events in the order they ran (all builds)

    // A slot button under the save or the load screen: the helper, its text ("Empty") and a
    // button below it.
    SaveSlotsHelper& saveSlot(const std::string& key) { return slotButton<SaveSlotsHelper>("Save ", saveUi, key); }
    LoadSlotsHelper& loadSlot(const std::string& key) { return slotButton<LoadSlotsHelper>("Load ", loadUi, key); }

private:
    template <class Slot>
    Slot& slotButton(const std::string& prefix, const Ref<SceneObject>& screen, const std::string& key) {
        SceneObject& o = rt.createObject(prefix + key, screen.get());
        auto& slot = o.addComponent<Slot>();
        slot.SlotKey = key;
        slot.ProgressText = &rt.createObject("Text", &o).addComponent<Text>();
        slot.ProgressText->text = "Empty";
        rt.createObject("Button", &o).addComponent<Button>();
        return slot;
    }

    void build() {
        rt.beginBatch();
        HudObjects::operator=(testsupport::createHudObjects(rt));
        crosshairMotion = &testsupport::addCrosshairMotion(crosshair->object());
        hudRoot = &hud->object();
        interactionIcon = &rt.createObject("InteractionIcon");
        icon = &interactionIcon->addComponent<CanvasGroup>();
        icon->setAlpha(0.0f);
        interactionText = &rt.createObject("InteractionText").addComponent<Text>();

        SceneObject& managers = rt.createObject("Managers");
        managers.addComponent<gc_StateManager>();
        managers.addComponent<gc_AmmoManager>();
        display = &managers.addComponent<gc_PlayerHealthManager>();

        SceneObject& p = rt.createObject("Player");
        p.setTag("Player");
        p.setPosition({0, 0.05f, 0});
        player = &p;
        capsule = &p.addComponent<CharacterCapsule>();
        controller = &p.addComponent<CorvaneFPSController>();
        SceneObject& cam = rt.createObject("Main Camera", &p);
        cam.setTag("MainCamera");
        cam.setLocalPosition({0, 1.6f, 0});
        cam.addComponent<Camera>();
        slots = testsupport::addWeaponSlots(rt, p, cam, testsupport::threeWeapons());
        if (options.throwables) buildThrowables(p);
        saver = &p.addComponent<PlayerSaver>();

        SceneObject& register_ = rt.createObject("Save Register");
        helper = &register_.addComponent<SaveComponentsHelper>();
        if (options.registerWeapons) {
            for (std::size_t i = 0; i < slots.weapons.size(); ++i) {
                if (auto* s = slots.shooter(i)) helper->ShooterWeapons.emplace_back(s);
                if (auto* m = slots.weapons[i]->getComponent<WeaponMelee>()) helper->MeleeWeapons.emplace_back(m);
            }
            if (grenadeArm) helper->ThrowableItems.emplace_back(grenadeArm.get());
        }

        SceneObject& screensObject = rt.createObject("Screens");
        screensRoot = &screensObject;
        pauseUi = &rt.createObject("PauseMenuUI", &screensObject);
        saveUi = &rt.createObject("SaveUI", &screensObject);
        loadUi = &rt.createObject("LoadUI", &screensObject);
        pauseUi->setActive(false);
        saveUi->setActive(false);
        loadUi->setActive(false);
        screens = &screensObject.addComponent<SaveUIController>();
        screens->CorvaneFPSUI = hudRoot;
        screens->PauseMenuUI = pauseUi;
        screens->SaveUI = saveUi;
        screens->LoadUI = loadUi;
        if (options.extra) options.extra(*this);
        rt.endBatch();
    }

    void buildThrowables(SceneObject& p) {
        SceneObject& arm = rt.createObject("Grenade Arm", slots.weaponCamera.get());
        arm.setActive(false);
        grenadeArm = &arm.addComponent<WeaponThrowable>();
        grenadeArm->ItemName = "Grenade";
        SceneObject& item = rt.createObject("Grenade", &rt.levelTemplates());
        grenadeItem = &item.addComponent<ThrowableItem>();
        grenadeItem->ItemName = "Grenade";
        if (!grenadeIcon) {
            auto s = std::make_shared<Sprite>();
            s->name = "Grenade Icon";
            grenadeIcon = s;
        }
        throwables = &p.addComponent<ThrowablesHandler>();
        Throwables entry;
        entry.ItemName = "Grenade";
        entry.Throwable = grenadeArm.get();
        entry._ThrowableItem = grenadeItem.get();
        entry._ItemQuantity = 3;
        entry._ItemIcon = grenadeIcon;
        throwables->AllThrowables.push_back(entry);
    }
};

}  // namespace savetests
