#pragma once
// The host's side of the Ui service: the screen size and the 3D picker the program installs,
// and the presses by name that tests and input scripts make. Game code gets pointer events
// through its handlers and reads the screen size and the cursor through Ui.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Ui.h"

namespace platform {

struct UiHost {
    static void setScreenSize(Ui& ui, int width, int height) { ui.setScreenSize(width, height); }
    // Picks a 3D object when no UI element is hit.
    static void setWorldPicker(Ui& ui, std::function<SceneObject*(Vec2)> picker) {
        ui.worldPicker_ = std::move(picker);
    }
    // An active object by name that carries a UI record, and a click on its Button (false when
    // there is none, it is not interactable or events are off).
    static SceneObject* findWidget(const Ui& ui, std::string_view name) { return ui.findWidget(name); }
    static bool press(Ui& ui, std::string_view name) { return ui.press(name); }
    // The same click made in the next frame's pointer-event phase, as a real press would be;
    // `done` learns whether a button was pressed.
    static void pressNextFrame(Ui& ui, std::string name, std::function<void(bool pressed)> done = {}) {
        ui.pressNextFrame(std::move(name), std::move(done));
    }
};

}  // namespace platform
