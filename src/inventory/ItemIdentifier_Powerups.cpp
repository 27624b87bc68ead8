/*
 * Shows a powerup kind's icon and count from the manager's record and sends a click back to the
 * manager as one use of that kind.
 */
#include "inventory/ItemIdentifier_Powerups.h"

#include <string>

#include "inventory/PowerupsManager.h"

namespace Corvane {

void ItemIdentifier_Powerups::onStart() {
    _PowerupsManager = PowerupsManager::Instance.ref();
    SetUI();
}

void ItemIdentifier_Powerups::SetUI() {
    const PowerupsManager* manager = _PowerupsManager.get();
    if (!manager) return;
    if (platform::Image* icon = Icon.get()) icon->sprite = manager->iconOf(_PowerupType);
    ShowCount(manager->countOf(_PowerupType));
}

void ItemIdentifier_Powerups::ShowCount(int count) {
    if (platform::Text* text = powerupsCountText.get()) text->text = std::to_string(count);
}

// Applied every frame, so a change to isActive made elsewhere needs no call to this button.
void ItemIdentifier_Powerups::onFrame() { setItemButtonEnabled(object(), !isActive); }

void ItemIdentifier_Powerups::OnItemSelect() {
    // Set before the use, because HealthKit::Consume clears it again; the other order would leave
    // the button disabled while kits remain.
    isActive = true;
    PowerupsManager* manager = _PowerupsManager ? _PowerupsManager.get() : PowerupsManager::Instance.get();
    if (manager) manager->Consume(_PowerupType);
}

}  // namespace Corvane
