/*
 * Loads, shows, steps and applies the graphics settings through two world services: Preferences
 * keeps the stored choice and Graphics receives the active one. Constant tables tie each value to
 * its labels and also fix the order in which the step buttons cycle. The GetSet methods go from
 * store to label and engine, while the Change methods take one step and write the result back.
 * Resolution is the exception: stepping moves only the width and height members, which
 * SetResolution then applies and stores.
 */
#include "menus/OptionsMenuController.h"

#include <cmath>
#include <string_view>

#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuController.h"
#include "platform/World.h"
#include "platform/settings/Graphics.h"
#include "platform/store/Preferences.h"

namespace Corvane {

namespace {

// Renaming a key cuts off the choices players have stored under it, so that setting would start
// from its default again.
constexpr const char* kTextureKey = "CFPS_masterTextureLimit";
constexpr const char* kAntiAliasingKey = "CFPS_antiAliasing";
constexpr const char* kShadowsKey = "CFPS_Shadows";
constexpr const char* kVSyncKey = "CFPS_VSync";
constexpr const char* kWidthKey = "CFPS_Width";
constexpr const char* kHeightKey = "CFPS_Height";

// One value of a setting: what it reads as when loaded and what a step from the previous value
// shows (the two differ in case for the texture levels, "Disable" / "Disabled" for shadows).
struct IntLabel {
    int value;
    const char* read;
    const char* stepped;
};

// Entry order is cycle order, and a higher number means a lower quality: 0, 1, 2, 3, then back to
// 0.
constexpr IntLabel kTextureLabels[] = {{0, "ULTRA", "Ultra"}, {1, "HIGH", "High"}, {2, "MEDIUM", "Medium"}, {3, "LOW", "Low"}};
// The values have gaps, so a step goes by position in the table and not by adding one: 2 is
// followed by 4, and 8 wraps to 0.
constexpr IntLabel kAntiAliasingLabels[] = {{0, "Disabled", "Disabled"}, {2, "2X", "2X"}, {4, "4X", "4X"}, {8, "8X", "8X"}};
constexpr IntLabel kVSyncLabels[] = {{0, "Disabled", "Disabled"}, {1, "Enabled", "Enabled"}};

// Shadows are stored as text, so an entry also carries the number that is handed to Graphics for
// that text.
struct ShadowLabel {
    const char* stored;
    int quality;
    const char* read;
    const char* stepped;
};
constexpr ShadowLabel kShadowLabels[] = {
    {"Disable", 0, "Disable", "Disabled"}, {"HardOnly", 1, "Hard", "Hard"}, {"All", 2, "Hard & Soft", "Hard & Soft"}};

template <std::size_t N>
const IntLabel* findLabel(const IntLabel (&table)[N], int value) {
    for (const IntLabel& l : table)
        if (l.value == value) return &l;
    return nullptr;
}

// The next entry of a cycle after `value`, or null when `value` is outside the cycle.
template <std::size_t N>
const IntLabel* nextLabel(const IntLabel (&table)[N], int value) {
    // The modulo wraps the last entry to the first. For anti-aliasing at 8, i is 3 and N is 4, so
    // (3 + 1) % 4 gives entry 0, "Disabled".
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].value == value) return &table[(i + 1) % N];
    return nullptr;
}

const ShadowLabel* findShadow(std::string_view stored) {
    for (const ShadowLabel& l : kShadowLabels)
        if (stored == l.stored) return &l;
    return nullptr;
}

void show(const platform::Ref<platform::Text>& label, const char* text) {
    if (label) label->text = text;
}

// One step of an integer setting from `current`: the next value of its cycle, with the cycle's
// stepped label shown; a value outside the cycle comes back unchanged and the label stays.
template <std::size_t N>
int step(const IntLabel (&table)[N], int current, const platform::Ref<platform::Text>& label) {
    const IntLabel* next = nextLabel(table, current);
    if (!next) return current;
    show(label, next->stepped);
    return next->value;
}

}  // namespace

void OptionsMenuController::onStart() { InitializeOptionsMenu(); }

void OptionsMenuController::InitializeOptionsMenu() {
    GetSetTextureQuality();
    GetSetAntiAliasing();
    GetSetShadows();
    GetSetVSync();
    // Must run before GetSetResolution, which accepts a stored size only if it finds it in
    // AllResolutions.
    RetrieveAllResolutions();
    GetSetResolution();
}

void OptionsMenuController::clickSound() {
    // The sound's name is read from the MainMenuController on this object, so without one the
    // click is silent.
    if (const auto* menu = object().getComponent<MainMenuController>()) playMenuSound(menu->ButtonClickSFX);
}

void OptionsMenuController::GetSetTextureQuality() {
    const int v = world().service<platform::Preferences>().getInt(kTextureKey, 0);
    if (const IntLabel* l = findLabel(kTextureLabels, v)) show(TextureQualityValue, l->read);
    world().service<platform::Graphics>().setTextureLevel(v);
}

void OptionsMenuController::GetSetAntiAliasing() {
    const int v = world().service<platform::Preferences>().getInt(kAntiAliasingKey, 0);
    if (const IntLabel* l = findLabel(kAntiAliasingLabels, v)) show(AntiAliasingValue, l->read);
    world().service<platform::Graphics>().setAntiAliasing(v);
}

void OptionsMenuController::GetSetShadows() {
    const std::string v = world().service<platform::Preferences>().getString(kShadowsKey, "All");
    // A stored text outside the table changes neither label nor engine, because the quality number
    // exists only in a matching entry. The integer settings differ: they pass their stored number
    // on even when no label matches.
    if (const ShadowLabel* l = findShadow(v)) {
        show(ShadowsValue, l->read);
        world().service<platform::Graphics>().setShadowQuality(l->quality);
    }
}

void OptionsMenuController::GetSetVSync() {
    const int v = world().service<platform::Preferences>().getInt(kVSyncKey, 0);
    if (const IntLabel* l = findLabel(kVSyncLabels, v)) show(VSyncValue, l->read);
    world().service<platform::Graphics>().setVSyncCount(v);
}

void OptionsMenuController::RetrieveAllResolutions() {
    for (const platform::Resolution& r : world().service<platform::Graphics>().resolutions()) {
        // Sizes are held as floats, which represent whole numbers up to 16777216 exactly, so
        // comparing them with == is reliable for screen sizes.
        const platform::Vec2 pair{static_cast<float>(r.width), static_cast<float>(r.height)};
        bool known = false;
        // Duplicates would trap ChangeResolution, which steps from the first match: in a list A,
        // A, B a step from A would land on A each time and never reach B. The list is not cleared
        // first, so this check also keeps a repeated call from adding the same sizes again.
        for (const platform::Vec2& p : AllResolutions) known = known || (p.x == pair.x && p.y == pair.y);
        if (!known) AllResolutions.push_back(pair);
    }
}

void OptionsMenuController::showResolution() {
    if (ResolutionValue) ResolutionValue->text = std::to_string(width) + " X " + std::to_string(height);
}

void OptionsMenuController::GetSetResolution() {
    auto& graphics = world().service<platform::Graphics>();
    const auto& prefs = world().service<platform::Preferences>();
    const platform::Resolution& current = graphics.currentResolution();
    // The current screen size is the fallback for each key, so with nothing stored the check below
    // runs on the size already in use.
    width = prefs.getInt(kWidthKey, current.width);
    height = prefs.getInt(kHeightKey, current.height);
    bool supported = false;
    for (const platform::Vec2& p : AllResolutions)
        supported = supported || (static_cast<float>(width) == p.x && static_cast<float>(height) == p.y);
    // A stored size that is not positive or not one the screen has (outside input) is not applied.
    if (width > 0 && height > 0 && supported) {
        graphics.setFullScreenResolution(width, height);
    } else {
        width = current.width;
        height = current.height;
    }
    showResolution();
}

void OptionsMenuController::ChangeTextureQuality() {
    auto& graphics = world().service<platform::Graphics>();
    const int v = step(kTextureLabels, graphics.textureLevel(), TextureQualityValue);
    world().service<platform::Preferences>().setInt(kTextureKey, v);
    graphics.setTextureLevel(v);
    clickSound();
}

void OptionsMenuController::ChangeAntiAliasing() {
    auto& prefs = world().service<platform::Preferences>();
    // With nothing stored the step starts from 0, so the first click shows "2X" and stores 2.
    const int v = step(kAntiAliasingLabels, prefs.getInt(kAntiAliasingKey, 0), AntiAliasingValue);
    prefs.setInt(kAntiAliasingKey, v);
    world().service<platform::Graphics>().setAntiAliasing(v);
    clickSound();
}

void OptionsMenuController::ChangeShadows() {
    auto& prefs = world().service<platform::Preferences>();
    const std::string v = prefs.getString(kShadowsKey, "All");
    const ShadowLabel* now = findShadow(v);
    if (!now) {
        prefs.setString(kShadowsKey, v);  // outside the cycle: stored again, nothing applied
        clickSound();
        return;
    }
    // The pointer lies inside kShadowLabels, so subtracting the array start gives its index. For
    // "All" that is 2, and (2 + 1) % 3 gives 0: "Disable" is stored and "Disabled" is shown.
    const ShadowLabel& next = kShadowLabels[static_cast<std::size_t>(now - kShadowLabels + 1) % std::size(kShadowLabels)];
    show(ShadowsValue, next.stepped);
    prefs.setString(kShadowsKey, next.stored);
    world().service<platform::Graphics>().setShadowQuality(next.quality);
    clickSound();
}

void OptionsMenuController::ChangeVSync() {
    auto& prefs = world().service<platform::Preferences>();
    const int v = step(kVSyncLabels, prefs.getInt(kVSyncKey, 0), VSyncValue);
    prefs.setInt(kVSyncKey, v);
    world().service<platform::Graphics>().setVSyncCount(v);
    clickSound();
}

void OptionsMenuController::ChangeResolution() {
    // Looks up the shown size and moves to the one after it, wrapping at the end. If the list is
    // empty or lacks that size, width and height stay as they are.
    for (std::size_t i = 0; i < AllResolutions.size(); ++i) {
        const platform::Vec2& p = AllResolutions[i];
        if (static_cast<float>(width) != p.x || static_cast<float>(height) != p.y) continue;
        const platform::Vec2& next = AllResolutions[(i + 1) % AllResolutions.size()];
        width = static_cast<int>(std::trunc(next.x));
        height = static_cast<int>(std::trunc(next.y));
        // Needed because width and height have just changed: going on, the loop would match the
        // new size at the next index and step again.
        break;
    }
    showResolution();
    clickSound();
}

void OptionsMenuController::SetResolution() {
    // Applies whatever size is shown. A size that was stepped to without reaching this method is
    // not stored, so the next start does not bring it back.
    world().service<platform::Graphics>().setFullScreenResolution(width, height);
    auto& prefs = world().service<platform::Preferences>();
    prefs.setInt(kWidthKey, width);
    prefs.setInt(kHeightKey, height);
    clickSound();
}

}  // namespace Corvane
