#pragma once
// What the save and load slot buttons share: finding the slot's button and showing the slot's
// stored progress message.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Ui.h"

namespace Corvane::SlotButtons {

// The first button on `host`'s object or below it (inactive ones included), its click bound to
// `onClick` for as long as `host` lives.
platform::Button* bindButton(platform::Component& host, std::function<void()> onClick);
// Shows the stored <slot>_ProgressMsg on `text`; leaves the text alone when there is none.
void showStoredMessage(platform::Component& host, const std::string& slot, const platform::Ref<platform::Text>& text);

}  // namespace Corvane::SlotButtons
