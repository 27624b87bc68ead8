/*
 * Ties a slot's widgets to the component that hosts them: a click listener on the button, and a
 * label filled from preferences. When the button, the preferences service or the stored key is
 * absent, the call changes nothing.
 */
#include "persistence/SlotButtons.h"

#include "persistence/SaveKeys.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/store/Preferences.h"

namespace Corvane::SlotButtons {

platform::Button* bindButton(platform::Component& host, std::function<void()> onClick) {
    platform::Button* button = host.object().getComponentInChildren<platform::Button>(true);
    if (!button) return nullptr;
    // The listener can outlast the host, so it keeps a Ref and tests it on each click.
    button->onClick.addListener([alive = platform::Ref<platform::Component>(&host), call = std::move(onClick)] {
        if (alive) call();
    });
    return button;
}

void showStoredMessage(platform::Component& host, const std::string& slot, const platform::Ref<platform::Text>& text) {
    const auto* prefs = host.world().findService<platform::Preferences>();
    const std::string key = SaveKeys::progressMessage(slot);
    if (!prefs || !prefs->hasKey(key)) return;
    if (platform::Text* t = text.get()) t->text = prefs->getString(key);
}

}  // namespace Corvane::SlotButtons
