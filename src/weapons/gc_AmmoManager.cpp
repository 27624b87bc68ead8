/*
 * Keeps the ammunition counts of the weapon in the hands and runs its reloads. Initialize loads
 * the counts from the firearm's Shoot record; afterwards firing and reloading change them here
 * first, copy them back to that record and redraw the texts. onFrame decides when to reload, and
 * both of its triggers end in reloadSteps, which changes the counts before it starts the motion.
 * The reload input and the firing state are reached through the state hub.
 */
#include "weapons/gc_AmmoManager.h"

#include <string>

#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "player/CorvaneFPSController.h"
#include "player/InventoryState.h"
#include "player/PowerupsState.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

namespace {

// Gives null both when no object has that name and when the object lacks the component.
template <class T>
T* hudRecord(platform::World& runtime, const char* name) {
    platform::SceneObject* o = runtime.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

// Takes the colour by value, so the text keeps its red, green and blue and only the opacity
// changes.
void setAlpha(platform::Text* text, platform::Color colour, float alpha) {
    if (!text) return;
    colour.a = alpha;
    text->color = colour;
}

}  // namespace

void gc_AmmoManager::onCreate() {
    Instance.set(*this);
    Current = this;
    platform::World& rt = world();
    currentWeaponImage = hudRecord<platform::Image>(rt, "CurrentWeaponImage");
    currentWeaponCurrentAmmoText = hudRecord<platform::Text>(rt, "currentWeaponCurrentAmmoText");
    currentWeaponTotalAmmoText = hudRecord<platform::Text>(rt, "currentWeaponTotalAmmoText");
    WeaponHUD = hudRecord<platform::CanvasGroup>(rt, "WeaponHUD");
    if (auto* stats = rt.findService<platform::Stats>()) stats->declare(kReloadsCounter);
}

void gc_AmmoManager::onDestroy() {
    Instance.clear(*this);
    // Current is cleared only while it still points here, so destroying an older manager leaves a
    // newer one registered.
    if (Current.get() == this) Current.reset();
}

// Disables the first motion and the first firearm component found under the player; either may be
// absent.
void gc_AmmoManager::stopWeaponsOf(platform::SceneObject& player) {
    if (auto* motion = player.getComponentInChildren<WeaponProceduralCorvane>()) motion->setEnabled(false);
    if (auto* shooter = player.getComponentInChildren<WeaponShooter>()) shooter->setEnabled(false);
}

void gc_AmmoManager::Initialize(platform::Ref<platform::SceneObject> currentWeapon, platform::SpriteRef UIIcon) {
    platform::Text* magazineText = currentWeaponCurrentAmmoText.get();
    platform::Text* reserveText = currentWeaponTotalAmmoText.get();
    const platform::Color magazineColour = magazineText ? magazineText->color : platform::Color::white();
    const platform::Color reserveColour = reserveText ? reserveText->color : platform::Color::white();
    _currentWeapon = currentWeapon;
    if (platform::Image* image = currentWeaponImage.get()) image->sprite = std::move(UIIcon);
    if (platform::CanvasGroup* hud = WeaponHUD.get()) hud->setAlpha(1.0f);
    platform::SceneObject* weapon = currentWeapon.get();
    WeaponProceduralCorvane* motion = weapon ? weapon->getComponent<WeaponProceduralCorvane>() : nullptr;
    // With no weapon or no motion component the weapon reference, icon and HUD opacity are already
    // updated, but the counts and their texts keep their earlier values.
    if (!motion) return;
    if (motion->weaponType == WeaponType::Shooter) {
        if (WeaponShooter* shooter = weapon->getComponent<WeaponShooter>()) {
            // Links to the firearm's record so that later count changes reach it; the weapon then
            // still has its own counts when it is taken in hand again.
            currentWeaponShooterProperties = platform::MemberRef<Shoot>(*shooter, shooter->shooterProperties);
            currentWeaponTotalAmmo = shooter->shooterProperties.totalAmmo;
            currentWeaponCapacity = shooter->shooterProperties.ammoCapacity;
            currentWeaponCurrentAmmo = shooter->shooterProperties.currentAmmo;
        }
        SetAmmoUI();
        setAlpha(magazineText, magazineColour, 1.0f);
        setAlpha(reserveText, reserveColour, 1.0f);
    } else if (motion->weaponType == WeaponType::Melee) {
        // Only the texts are hidden: the counts and the record link of the last firearm stay in
        // place.
        setAlpha(magazineText, magazineColour, 0.0f);
        setAlpha(reserveText, reserveColour, 0.0f);
    }
}

void gc_AmmoManager::SetAmmoUI() {
    if (platform::Text* t = currentWeaponCurrentAmmoText.get()) t->text = std::to_string(currentWeaponCurrentAmmo);
    if (platform::Text* t = currentWeaponTotalAmmoText.get()) t->text = std::to_string(currentWeaponTotalAmmo);
}

// A result of 0 has two meanings: the magazine was already empty, or this call spent the last
// round (1 to 0). With infinite ammunition a magazine of 5 stays at 5, but an empty one still
// gives 0.
int gc_AmmoManager::ReduceAmmo() {
    if (currentWeaponCurrentAmmo < 1) {
        SetAmmoUI();
        return 0;
    }
    if (!PowerupsState::ammoIsInfinite()) --currentWeaponCurrentAmmo;
    if (currentWeaponShooterProperties) currentWeaponShooterProperties->currentAmmo = currentWeaponCurrentAmmo;
    SetAmmoUI();
    return currentWeaponCurrentAmmo;
}

// The reserve is written through here so that the manager's copy and the firearm's record stay
// equal.
void gc_AmmoManager::setReserve(int reserve) {
    currentWeaponTotalAmmo = reserve;
    if (currentWeaponShooterProperties) currentWeaponShooterProperties->totalAmmo = reserve;
}

// Not a plain getter: it lowers the reserve but leaves storing the magazine count to ReloadAmmo.
// With 7 of 30 loaded and 90 in reserve it returns 30 and leaves 67; with 20 in reserve it returns
// 27 and leaves 0. A second call before the result is stored would draw on the reserve again.
int gc_AmmoManager::GetCurrentAmmo() {
    const ReloadCounts after = reloadCounts(currentWeaponCurrentAmmo, currentWeaponCapacity, currentWeaponTotalAmmo);
    if (after.reserve != currentWeaponTotalAmmo) setReserve(after.reserve);
    return after.magazine;
}

int gc_AmmoManager::ReloadAmmo() {
    currentWeaponCurrentAmmo = GetCurrentAmmo();
    if (currentWeaponShooterProperties) currentWeaponShooterProperties->currentAmmo = currentWeaponCurrentAmmo;
    SetAmmoUI();
    return currentWeaponCurrentAmmo;
}

namespace {

// Null when the hub, its player or the player's controller is absent; callers must test it.
CorvaneFPSInputs* playerInputs() {
    const gc_StateManager* hub = gc_StateManager::Instance.get();
    platform::SceneObject* player = hub ? hub->Player.get() : nullptr;
    auto* controller = player ? player->getComponent<CorvaneFPSController>() : nullptr;
    return controller ? &controller->Inputs : nullptr;
}

}  // namespace

// Clearing the request first uses it up even when reloadSteps returns early, so one press cannot
// trigger a reload later.
void gc_AmmoManager::ReloadCurrentWeapon() {
    if (CorvaneFPSInputs* in = playerInputs()) in->reloadInput = false;
    reloadSteps();
}

// Shared by the requested and the automatic reload. It does not test isReloading itself; onFrame
// does so before either path.
void gc_AmmoManager::reloadSteps() {
    platform::SceneObject* weapon = _currentWeapon.get();
    if (isEquipping || !weapon) return;
    const WeaponShooter* shooter = weapon->getComponent<WeaponShooter>();
    if (shooter && shooter->weaponSoundProperties.reloadSound)
        if (auto* audio = world().findService<platform::Audio>())
            audio->playClipAtPoint(shooter->weaponSoundProperties.reloadSound, weapon->position());
    ReloadAmmo();
    if (auto* stats = world().findService<platform::Stats>()) stats->add(kReloadsCounter);
    if (auto* motion = weapon->getComponent<WeaponProceduralCorvane>()) motion->StartProceduralReloadCorvane(weapon);
}

void gc_AmmoManager::onFrame() {
    platform::SceneObject* weapon = _currentWeapon.get();
    if (!weapon || isEquipping || InventoryState::open()) return;
    // An empty reserve ends the frame here, so the hub is not switched to Reloading when there is
    // nothing to load.
    if (currentWeaponTotalAmmo == 0) return;
    const CorvaneFPSInputs* in = playerInputs();
    // The firearm test matters because a melee weapon leaves the previous firearm's counts
    // standing, which could look like a partly empty magazine.
    if (in && in->reloadInput && !isReloading && currentWeaponCurrentAmmo < currentWeaponCapacity &&
        weapon->getComponent<WeaponShooter>())
        ReloadCurrentWeapon();
    // A requested reload above has already refilled the counts, so an empty magazine is not
    // reloaded twice in one frame.
    gc_StateManager* hub = gc_StateManager::Instance.get();
    if (hub && hub->currentWeaponState == WeaponState::Firing && currentWeaponCurrentAmmo == 0) {
        hub->currentWeaponState = WeaponState::Reloading;
        // The hub reads Reloading even if a reload motion is already running; only a second start
        // is held back.
        if (!isReloading) reloadSteps();
    }
}

}  // namespace Corvane
