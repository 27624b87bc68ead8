#pragma once
// Pool: one kind of pooled projectile, as the level designer sets it on the ProjectilesPooler.
// `ProjectileName` is the key the firearms and launchers ask for; `PoolSize` copies of
// `ProjectilePrefab` are made once at level start and the pool never grows.
#include <string>

#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Corvane {

struct Pool {
    std::string ProjectileName;
    platform::Ref<platform::SceneObject> ProjectilePrefab;  // the template that is copied
    int PoolSize = 0;

    PLATFORM_TYPE(Pool) {
        FIELD(ProjectileName);
        FIELD(ProjectilePrefab);
        FIELD(PoolSize);
    }
};

}  // namespace Corvane
