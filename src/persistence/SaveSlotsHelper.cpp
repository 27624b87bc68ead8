/*
 * Turns a click on a save slot into a stored game with a label. PlayerSaver writes the record
 * first; the message is then taken from the SaveUIController, shown on the button and stored
 * beside the record.
 */
#include "persistence/SaveSlotsHelper.h"

#include "persistence/PlayerSaver.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveUIController.h"
#include "persistence/SlotButtons.h"
#include "platform/World.h"
#include "platform/store/Preferences.h"

namespace Corvane {

void SaveSlotsHelper::onStart() {
    _SlotButton = SlotButtons::bindButton(*this, [this] { OnClick_SaveSlot(); });
    _PlayerSaver = world().findObjectOfType<PlayerSaver>();
    SlotButtons::showStoredMessage(*this, SlotKey, ProgressText);
}

void SaveSlotsHelper::OnClick_SaveSlot() {
    if (PlayerSaver* saver = _PlayerSaver.get()) saver->SavePlayerData(SlotKey);
    const SaveUIController* screens = SaveUIController::Instance.get();
    // Read at the click, because a save point sets the message when it opens the screen; without a
    // controller the message is empty.
    const std::string message = screens ? screens->ProgressMessage : std::string();
    if (platform::Text* text = ProgressText.get()) text->text = message;
    if (auto* prefs = world().findService<platform::Preferences>()) {
        prefs->setString(SaveKeys::progressMessage(SlotKey), message);
        prefs->flush();  // with the record it belongs to, not at some later flush
    }
}

}  // namespace Corvane
