/*
 * Writes one attribute's name, current value and next value into a shop row, as text and on two
 * sliders that share the same range. Labels and sliders that are not set are skipped.
 */
#include "menus/ShopAttributeInitializer.h"

#include "platform/Math.h"

namespace Corvane {

namespace {

// Limits go first so that the value meets the new range and not the previous one.
void setRange(platform::Slider& slider, float min, float max, float value) {
    slider.setMinValue(min);
    slider.setMaxValue(max);
    slider.setValue(value);
}

}  // namespace

void ShopAttributeInitializer::SetAttributeUI(std::string _atName, float _atValue, float _atUpgradeValue,
                                              float _atMaxValue, float _atMinValue, bool isMax) {
    if (AttributeNameText) AttributeNameText->text = std::move(_atName);
    if (AttributeValueText) AttributeValueText->text = platform::formatFloat(_atValue);
    // isMax changes only this text; the preview slider still takes the upgrade value passed in.
    if (AttributeUpgradeValueText)
        AttributeUpgradeValueText->text = isMax ? "[MAX]" : "[" + platform::formatFloat(_atUpgradeValue) + "]";
    if (AttributeUpgradePreviewSlider) setRange(*AttributeUpgradePreviewSlider, _atMinValue, _atMaxValue, _atUpgradeValue);
    if (AttributeSlider) setRange(*AttributeSlider, _atMinValue, _atMaxValue, _atValue);
}

}  // namespace Corvane
