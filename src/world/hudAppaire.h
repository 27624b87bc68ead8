#pragma once
// hudAppaire: a zone (on an object with a trigger volume) that shows a picture on the HUD while
// the player stands in it. Every entry of a "Player"-tagged collider shows it and every exit
// hides it at once: the zone does not count entries, so a second collider of the player still
// inside does not keep it shown.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class hudAppaire : public platform::Component {
public:
    platform::Ref<platform::Image> customImage;  // normally disabled

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerLeave(platform::Collider& other) override;

    PLATFORM_TYPE(hudAppaire) { FIELD(customImage); }

private:
    void show(platform::Collider& other, bool shown);
};

}  // namespace Corvane
