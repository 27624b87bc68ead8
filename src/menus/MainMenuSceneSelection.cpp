/*
 * Builds a tile per level entry and pages through them by switching tiles on and off.
 * AllSceneObjects is filled by SpawnSceneObjects in entry order, so a tile's position there equals
 * its entry's index, and both paging methods work on those positions. lastItemEnabledIndex carries
 * the state between clicks: forward starts at it, backward resets it to the first tile of the page
 * being left.
 */
#include "menus/MainMenuSceneSelection.h"

#include "menus/MainMenuAudioManager.h"
#include "menus/MenuScene.h"
#include "menus/SceneObject.h"
#include "platform/World.h"

namespace Corvane {

void MainMenuSceneSelection::onStart() {
    startMenuScene(*this);
    eventSystem = world().findObjectOfType<platform::EventSystem>();
    SpawnSceneObjects();
    EnableSceneObjects_Forward();
    platform::Ref<MainMenuSceneSelection> self(this);
    if (NextButton) NextButton->onClick.addListener([self] {
        if (self) self->OnNextButtonClick();
    });
    if (PreviousButton) PreviousButton->onClick.addListener([self] {
        if (self) self->OnPreviousButtonClick();
    });
}

void MainMenuSceneSelection::SpawnSceneObjects() {
    if (!SceneObjectPrefab) return;
    for (std::size_t i = 0; i < MainMenuSceneObject.size(); ++i) {
        // The type is qualified because the member vector of the same name hides it here.
        Corvane::MainMenuSceneObject& entry = MainMenuSceneObject[i];
        SceneObject& tile = world().clone(*SceneObjectPrefab, SceneObjectsContainer.get());
        platform::SceneObject& o = tile.object();
        o.setLocalPosition(platform::Vec3::zero());
        o.setLocalRotation(platform::Quat::identity());
        o.setLocalScale(platform::Vec3::one());
        tile.Initialize(entry.SceneImage, entry.SceneNameToDisplay, entry.SceneNameInBuildSettings, static_cast<int>(i));
        entry.mySceneObject = &o;
        o.setActive(false);
        AllSceneObjects.emplace_back(&o);
        if (i == 0) FirstSceneObject = &o;
    }
    if (eventSystem) {
        eventSystem->firstSelected = FirstSceneObject;
        eventSystem->setSelected(FirstSceneObject.get());
    }
}

void MainMenuSceneSelection::showTile(std::size_t i, bool on) {
    if (i < AllSceneObjects.size() && AllSceneObjects[i]) AllSceneObjects[i]->setActive(on);
}

void MainMenuSceneSelection::EnableSceneObjects_Forward() {
    for (std::size_t i = 0; i < AllSceneObjects.size(); ++i) showTile(i, false);
    const int count = static_cast<int>(AllSceneObjects.size());
    const int pageEnd = lastItemEnabledIndex + MaxAllowedSceneObjects;
    // With 7 tiles and pages of 3, three calls show tiles 0-2, 3-5, then 6, and leave the index at
    // 3, 6 and 6: on the third call pageEnd is 9, which i does not reach.
    for (int i = lastItemEnabledIndex; i < count; ++i) {
        if (i < pageEnd) showTile(static_cast<std::size_t>(i), true);
        if (i == pageEnd) {  // a tile exists beyond this page
            lastItemEnabledIndex = i;
            break;
        }
    }
}

void MainMenuSceneSelection::EnableSceneObjects_Backward() {
    auto shown = [&](std::size_t i) { return i < AllSceneObjects.size() && AllSceneObjects[i] && AllSceneObjects[i]->activeSelf(); };
    // Tile 0 showing means this is the first page, so nothing changes.
    if (shown(0)) return;
    int first = 0;
    for (std::size_t i = 0; i < AllSceneObjects.size(); ++i)
        if (shown(i)) {
            first = static_cast<int>(i);
            break;
        }
    // Leaving tiles 3-5 sets the index to 3 and shows 0-2, so a following next shows 3-5 again.
    lastItemEnabledIndex = first;
    for (std::size_t i = 0; i < AllSceneObjects.size(); ++i) showTile(i, false);
    for (int i = first - MaxAllowedSceneObjects; i < first; ++i)
        if (i >= 0) showTile(static_cast<std::size_t>(i), true);
}

void MainMenuSceneSelection::OnNextButtonClick() {
    EnableSceneObjects_Forward();
    playMenuSound(ButtonClickSFX);
}

void MainMenuSceneSelection::OnPreviousButtonClick() {
    EnableSceneObjects_Backward();
    playMenuSound(ButtonClickSFX);
}

void MainMenuSceneSelection::OnMainMenuClick() {
    fadeToScene(*this, 1.0f, "Main Menu");
    playMenuSound(ButtonClickSFX);
}

void MainMenuSceneSelection::OnButtonHover() { playMenuSound(ButtonHoverSFX); }

}  // namespace Corvane
