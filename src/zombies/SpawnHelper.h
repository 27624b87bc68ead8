#pragma once
// SpawnHelper: added by the wave spawner to each zombie it releases. A zombie carrying it chases
// Target and ignores every trigger contact. DetachFromWave comes with the wave spawner.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Morvid {

class SpawnHelper : public platform::Component {
public:
    std::int32_t _myWave = 0;
    platform::Ref<platform::SceneObject> _mySpawnPoint;
    platform::Ref<platform::Component> _waveSpawner;
    platform::Ref<platform::SceneObject> Target;

    void Initialize(platform::SceneObject* t, int w, platform::SceneObject* p, platform::Component* ws) {
        Target = t;
        _myWave = w;
        _mySpawnPoint = p;
        _waveSpawner = ws;
    }

    PLATFORM_TYPE(SpawnHelper) {
        FIELD(_myWave);
        FIELD(_mySpawnPoint);
        FIELD(_waveSpawner);
        FIELD(Target);
    }
};

}  // namespace Morvid
