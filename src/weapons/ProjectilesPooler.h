#pragma once
// ProjectilesPooler: the level's single projectile pool, reached through Instance. Bullets and
// rockets are never created during play: every `Pool` entry's copies are made once, before the
// first frame, and lent out by name.
//
// - SpawnFromPool(name, position, rotation): the oldest idle copy of that pool, activated and
//   moved there; the identity rotation keeps the rotation it has. "Nothing found" for a name
//   without a pool, "Pool Empty" for an exhausted one, and then none. A lent object stays under
//   the pooler.
// - AddBackToQueue(object, name): the object is deactivated and appended to that pool's queue,
//   whichever pool it came from. An object that is already idle in a queue is ignored (handed
//   back twice, it would be lent out twice at once); a name without a pool is refused with a
//   warning, and the object is deactivated and queued nowhere.
//
// Lifecycle: onCreate registers Instance (the last one created is the scene's) and declares the
// "projectiles fired" counter; onStart fills
// the pools in list order: PoolSize inactive copies each, children of the pooler at local zero;
// onDestroy clears Instance.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "weapons/IdleQueue.h"
#include "weapons/Pool.h"

namespace Corvane {

// Run counter of the firearms' projectile shots (declared by the pooler, counted by the firearms).
inline constexpr const char* kProjectilesFiredCounter = "projectiles fired";

// One entry of the pooler's dictionary: a pool's name and its idle objects. State dumps show the
// name and the idle count.
struct PoolQueue {
    std::string name;
    int idle = 0;  // queue.size(), kept for the state dump
    IdleQueue queue;

    PLATFORM_TYPE(PoolQueue) {
        FIELD(name);
        FIELD(idle);
    }
};

class ProjectilesPooler : public platform::Component {
public:
    std::vector<PoolQueue> PoolDictionary;  // by pool name, in list order
    std::vector<Pool> projectilePool;
    static inline platform::SceneInstance<ProjectilesPooler> Instance;

    platform::SceneObject* SpawnFromPool(std::string_view _tag, platform::Vec3 Position, platform::Quat Rotation);
    void AddBackToQueue(platform::SceneObject& object, std::string_view _tag);

    // The queue of that name, or null.
    const PoolQueue* queueNamed(std::string_view name) const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    PLATFORM_TYPE(ProjectilesPooler) {
        FIELD(PoolDictionary, platform::kRuntime);
        FIELD(projectilePool);
    }

private:
    PoolQueue* findQueue(std::string_view name);
    bool isIdle(const platform::SceneObject& object) const;
    void fill(const Pool& pool);
};

}  // namespace Corvane
