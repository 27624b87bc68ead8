/*
 * Turns each configured pool into a named queue of inactive clones, then lends objects from the
 * front of a queue and takes them back at its end. Both directions find the queue by name, and
 * `idle` is rewritten after each change so that it matches the queue. Nothing is cloned after
 * onStart, so PoolSize caps how many objects of a pool can be out at once.
 */
#include "weapons/ProjectilesPooler.h"

#include "platform/Stats.h"
#include "platform/World.h"

namespace Corvane {

void ProjectilesPooler::onCreate() {
    Instance.set(*this);
    if (auto* stats = world().findService<platform::Stats>()) stats->declare(kProjectilesFiredCounter);
}

void ProjectilesPooler::onDestroy() { Instance.clear(*this); }

void ProjectilesPooler::onStart() {
    for (const Pool& pool : projectilePool) fill(pool);
}

void ProjectilesPooler::fill(const Pool& pool) {
    // The first pool of a name wins: two pools named "Bullet" with sizes 20 and 30 give 20 copies,
    // not 50.
    if (findQueue(pool.ProjectileName)) {
        world().log().warning("ProjectilesPooler: a second pool named \"" + pool.ProjectileName +
                              "\" on \"" + object().path() + "\"; only the first is filled");
        return;
    }
    if (!pool.ProjectilePrefab) {
        world().log().warning("ProjectilesPooler: the pool \"" + pool.ProjectileName + "\" on \"" +
                              object().path() + "\" has no ProjectilePrefab; it stays empty");
    }
    // The entry is added even when there is no prefab, so the name is known: a spawn then reports
    // an empty pool instead of an unknown one.
    PoolQueue& entry = PoolDictionary.emplace_back();
    entry.name = pool.ProjectileName;
    if (!pool.ProjectilePrefab) return;
    // A negative PoolSize would turn into a huge number in the cast, so it is clamped to 0; the
    // loop below then makes no copies either.
    entry.queue.reserve(static_cast<std::size_t>(pool.PoolSize > 0 ? pool.PoolSize : 0));
    for (int i = 0; i < pool.PoolSize; ++i) {
        platform::SceneObject& copy = world().clone(*pool.ProjectilePrefab, &object());
        copy.setActive(false);
        copy.setLocalPosition({});
        copy.setLocalRotation(platform::Quat::identity());
        entry.queue.push(&copy);
    }
    entry.idle = static_cast<int>(entry.queue.size());
}

// The result points into PoolDictionary, so it must not be kept across a fill, which can grow the
// vector and move its entries.
PoolQueue* ProjectilesPooler::findQueue(std::string_view name) {
    for (PoolQueue& q : PoolDictionary)
        if (q.name == name) return &q;
    return nullptr;
}

const PoolQueue* ProjectilesPooler::queueNamed(std::string_view name) const {
    for (const PoolQueue& q : PoolDictionary)
        if (q.name == name) return &q;
    return nullptr;
}

bool ProjectilesPooler::isIdle(const platform::SceneObject& o) const {
    for (const PoolQueue& q : PoolDictionary)
        if (q.queue.contains(&o)) return true;
    return false;
}

platform::SceneObject* ProjectilesPooler::SpawnFromPool(std::string_view _tag, platform::Vec3 Position,
                                                        platform::Quat Rotation) {
    PoolQueue* q = findQueue(_tag);
    if (!q) {
        world().log().info("Nothing found");
        return nullptr;
    }
    // A pooled object destroyed by someone else reads as none: it is dropped from the queue.
    platform::SceneObject* o = nullptr;
    while (!o && !q->queue.empty()) o = q->queue.pop().get();
    // Counted after the loop because one call can remove several entries: two destroyed objects
    // ahead of a live one lower the count by three.
    q->idle = static_cast<int>(q->queue.size());
    if (!o) {
        world().log().info("Pool Empty");
        return nullptr;
    }
    o->setActive(true);
    o->setPosition(Position);
    if (Rotation != platform::Quat::identity()) o->setRotation(Rotation);
    return o;
}

void ProjectilesPooler::AddBackToQueue(platform::SceneObject& o, std::string_view _tag) {
    // Looks through every queue, not just the one named by _tag, because an object may be handed
    // back under another pool's name.
    if (isIdle(o)) return;
    PoolQueue* q = findQueue(_tag);
    if (!q) {
        world().log().warning("ProjectilesPooler: no pool named \"" + std::string(_tag) + "\" to take back \"" +
                              o.path() + "\"; it is put away without a queue");
        o.setActive(false);
        return;
    }
    q->queue.push(&o);
    q->idle = static_cast<int>(q->queue.size());
    o.setActive(false);
}

}  // namespace Corvane
