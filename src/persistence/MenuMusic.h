#pragma once
// MenuMusic: the menus' audio manager as the saved games see it. The menus build on the saved
// games, so a load-slot click reaches the manager (which implements this face and registers
// itself as Current at its creation) only through here: starting a level silences and
// destroys it.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Corvane {

class MenuMusic : public platform::Component {
public:
    // The live menu audio manager; none once its object is destroyed.
    static inline platform::Ref<MenuMusic> Current;

    // Sets every sound's volume to 0 and destroys the manager's object.
    virtual void DestroyAudioManager() = 0;
};

}  // namespace Corvane
