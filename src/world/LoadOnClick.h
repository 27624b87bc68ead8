#pragma once
// LoadOnClick: a menu screen's button action: LoadScene(level), bound to a click with the
// scene's build index as argument, shows the loading picture and loads that scene in place of the
// current one (at the end of the frame). An index outside the catalogue is refused by the
// runtime with its log line; the picture still shows.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

class LoadOnClick : public platform::Component {
public:
    platform::Ref<platform::SceneObject> loadingImage;  // normally inactive

    void LoadScene(int level);

    PLATFORM_TYPE(LoadOnClick) {
        FIELD(loadingImage);
        OPERATION(LoadScene);
    }
};
