#include "persistence/LoadSlotsHelper.h"

#include "persistence/MenuMusic.h"
#include "persistence/SaveKeys.h"
#include "persistence/SlotButtons.h"
#include "platform/World.h"
#include "platform/store/Preferences.h"

namespace Corvane {

void LoadSlotsHelper::onStart() {
    _SlotButton = SlotButtons::bindButton(*this, [this] { OnClick_LoadSlot(); });
    RefreshUI();
}

void LoadSlotsHelper::RefreshUI() { SlotButtons::showStoredMessage(*this, SlotKey, ProgressText); }

void LoadSlotsHelper::OnClick_LoadSlot() {
    auto* prefs = world().findService<platform::Preferences>();
    const std::string sceneKey = SaveKeys::loadedScene(SlotKey);
    if (!prefs || !prefs->hasKey(sceneKey)) return;  // an empty slot
    // The scene is asked for first: a stored name the catalogue refuses changes nothing.
    if (!world().loadScene(prefs->getString(sceneKey))) return;
    // A level is starting: the menus' music ends here.
    if (MenuMusic* music = MenuMusic::Current.get()) music->DestroyAudioManager();
    world().time().setScale(1.0f);
    prefs->setString(SaveKeys::kLastSavedKey, SlotKey);
}

}  // namespace Corvane
