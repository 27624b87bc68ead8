#pragma once
// ShopAttributeInitializer: one attribute row of the shop: its name, its value, the value after
// the next upgrade ("[MAX]" once every level is bought) and a slider for each.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class ShopAttributeInitializer : public platform::Component {
public:
    platform::Ref<platform::Text> AttributeNameText, AttributeValueText, AttributeUpgradeValueText;
    platform::Ref<platform::Slider> AttributeUpgradePreviewSlider, AttributeSlider;

    // Values are shown in their shortest text ("37.9", "20").
    void SetAttributeUI(std::string _atName, float _atValue, float _atUpgradeValue, float _atMaxValue,
                        float _atMinValue, bool isMax);

    PLATFORM_TYPE(ShopAttributeInitializer) {
        FIELD(AttributeNameText);
        FIELD(AttributeValueText);
        FIELD(AttributeUpgradeValueText);
        FIELD(AttributeUpgradePreviewSlider);
        FIELD(AttributeSlider);
    }
};

}  // namespace Corvane
