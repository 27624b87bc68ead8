/*
 * Shows the optional loading picture, then asks for the scene load.
 */
#include "world/LoadOnClick.h"

#include "platform/World.h"

void LoadOnClick::LoadScene(int level) {
    if (platform::SceneObject* picture = loadingImage.get()) picture->setActive(true);
    world().loadScene(level);
}
