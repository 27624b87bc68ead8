#pragma once
// The headless runtime: owns the scene objects, the clocks, the seeded generator, the log, the
// scene catalogue and the installed services, and runs the frame. This is the host's API (the
// level loader, the programs, tests); game components see the narrower World (platform/World.h).
//
// One tick(frameSeconds) runs, in this order:
//   1. pending onStart calls (components created since the last tick, in creation order);
//   2. the physics steps due by the fixed-step accumulator (scaled time); each step runs
//      a. every component's onPhysicsStep, b. Service::duringPhysicsStep,
//      c. Service::endOfPhysicsStep (trigger enter/stay/leave, collision enter);
//   3. Service::beforeFrameSteps (input snapshot, UI pointer events);
//   4. every component's onFrame, then Service::afterFrameSteps (navigation agents);
//   5. due timed routines (in start order), then due delayed calls (by due time, then by order);
//   6. Service::afterRoutines (state hooks, root motion, IK);
//   7. every component's onAfterUpdate;
//   8. end-of-frame routines;
//   9. deferred destruction (onDestroy, then the objects are freed);
//  10. a requested scene load (everything not kept alive is destroyed, the new level is built).
// Components are called in creation order. A component added during a phase joins at its first
// full phase after its onStart.
//
// Decisions kept here: clones are named "<template name>(Clone)"; find() by name and the
// find-by-type queries see active objects only; destruction and scene loads are deferred to the
// end of the frame, and a Ref to a destroyed thing reads as none from then on.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/ProjectSettings.h"
#include "platform/Random.h"
#include "platform/SceneCatalogue.h"
#include "platform/SceneObject.h"
#include "platform/Service.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace platform {

class Registry;

struct RuntimeSettings {
    float fixedStep = 0.02f;
    // At most this much scaled time is simulated by physics in one frame (a slow frame does not
    // trigger an avalanche of steps).
    float maxPhysicsPerFrame = 0.3333333f;
    std::uint64_t seed = 1;
    // Called by the constructor to install services; null installs none (unit tests of the
    // core). The game passes &installStandardServices (platform/services/StandardServices.h).
    void (*installServices)(Runtime&) = nullptr;
    // The game's layer names (applied before the services are installed), layer pairs and input.
    ProjectSettings project;
};

inline constexpr const char* kCloneSuffix = "(Clone)";

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- objects -------------------------------------------------------------------------
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies a template (or any object) with its components' declared fields. References that
    // point into the copied hierarchy are remapped to the copy; events copy their designer
    // bindings and none of the listeners code added. The copy is active exactly when
    // the template's own flag is; its creation hooks run at the end of the call if it is active
    // in the hierarchy, and its onStart at the next tick.
    SceneObject& clone(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    // Clones the component's object and returns the matching component of the copy.
    template <class T>
    T& clone(const T& component, SceneObject* parent = nullptr);
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // Moves a root object out of the level so it survives scene loads.
    void keepAlive(SceneObject& object);

    SceneObject* find(std::string_view name) const;  // active objects only
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // "Root/Child/Leaf" from the scene roots; inactive objects included.
    SceneObject* findByPath(std::string_view path) const;
    template <class T>
    T* findObjectOfType() const;  // active objects only
    template <class T>
    std::vector<T*> findObjectsOfType() const;  // active objects only
    std::vector<SceneObject*> roots() const;    // scene roots, in creation order (no templates)
    const std::vector<std::unique_ptr<SceneObject>>& allObjects() const { return objects_; }
    SceneObject* mainCamera() const;  // first active object tagged "MainCamera"

    // Template roots: objects under them are never active in the hierarchy. Level templates
    // are unloaded with the level, resources survive scene loads.
    SceneObject& levelTemplates() { return *levelTemplates_; }
    SceneObject& resources() { return *resources_; }
    SceneObject* resource(std::string_view name) const;  // resource, then level template

    // Batch creation (level loader, clone): creation hooks are held back until the outermost
    // batch ends, then run for every held object that is active in the hierarchy, in order.
    void beginBatch();
    void endBatch();

    // --- the frame ----------------------------------------------------------------------
    void tick(double frameSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Counts pose changes of any object (moves, rotations, scales, re-parenting): services that
    // mirror poses compare it to know whether anything moved since they last looked.
    std::uint64_t poseChanges() const { return poseChanges_; }
    // Counts layer changes of any object, as poseChanges() counts moves.
    std::uint64_t layerChanges() const { return layerChanges_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    AssetTable& assets() { return assets_; }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    const ProjectSettings& project() const { return settings_.project; }
    std::uint64_t nextOrder() { return ++order_; }

    // --- scenes -------------------------------------------------------------------------
    using SceneBuilder = std::function<bool(Runtime&, const SceneEntry&)>;
    SceneCatalogue& catalogue() { return catalogue_; }
    void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    // Requests a load at the end of the frame. Unknown names and indices are refused with a log
    // line and false.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Loads now (used by the runner for the first scene). Returns the builder's result.
    bool loadSceneNow(const SceneEntry& entry);
    const std::string& activeSceneName() const { return activeScene_.name; }
    int activeSceneIndex() const { return activeScene_.buildIndex; }
    void setActiveScene(SceneEntry entry) { activeScene_ = std::move(entry); }
    int sceneLoadCount() const { return sceneLoads_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- services -----------------------------------------------------------------------
    template <class S, class... A>
    S& install(A&&... args);
    template <class S>
    S* findService() const;
    template <class S>
    S& service() const;
    const std::vector<std::unique_ptr<Service>>& services() const { return services_; }

    // What game components see of this runtime (Component::world()).
    World& world() { return world_; }
    const World& world() const { return world_; }

    // The component registry (types that can be placed in levels, saved and cloned).
    Registry& registry() { return *registry_; }
    void setRegistry(Registry* registry) { registry_ = registry; }

    // Statistics for the runner's summary.
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t componentCount() const { return components_.size(); }
    std::size_t routineCount() const { return routines_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class World;
    friend struct Routine::FinalAwaiter;
    friend struct WaitAwaiter;

    struct DelayedCall {
        Ref<Component> host;
        std::string name;
        double due;
        std::uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    struct CloneState;  // the copy's remap table and component pairs (RuntimeClone.cpp)
    // Waits, delayed calls and timed destroys are due within this much scaled time.
    static constexpr double kTimeEpsilon = 1e-6;

    // Called by SceneObject/Component.
    void registerComponent(Component& c);
    void activate(Component& c);    // the object became active in the hierarchy
    void deactivate(Component& c);  // it stopped being so
    void objectActiveChanged(SceneObject& o);
    RoutineHandle startRoutine(Component& host, Routine routine);
    void stopRoutinesOf(Component& host);
    void resume(RoutineState& s);
    void invoke(Component& host, std::string name, float delay, std::function<void()> call);
    void cancelInvoke(Component& host, std::string_view name);
    bool isInvoking(const Component& host, std::string_view name) const;

    void runStarts();
    void physicsStep();
    void runRoutines(bool endOfFramePhase);
    void runDelayedCalls();
    void processDestroys();
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    // The one way a component leaves the frame (its own destroy, its object's, the runtime's
    // end): no more steps, onDisable if it was enabled, onDestroy if it was created, and its
    // routines end for good.
    void retire(Component& c);
    static void endRoutines(Component& c);  // the host lets go of its routines
    void collectHierarchy(SceneObject& o, std::vector<SceneObject*>& out);
    void compact();
    SceneObject& copyTree(const SceneObject& src, SceneObject* dstParent, CloneState& state);
    void markCloneTemplates(SceneObject& o);
    void performSceneLoad();
    // Holds the entry for the end of the frame, or refuses a missing one with a log line that
    // names it as `describe` says.
    bool requestLoad(const SceneEntry* entry, const std::function<std::string()>& describe);
    void unloadLevel();

    RuntimeSettings settings_;
    Time time_;
    Random random_;
    Log log_;
    LayerTable layers_;
    AssetTable assets_;
    SceneCatalogue catalogue_;
    SceneBuilder sceneBuilder_;
    SceneEntry activeScene_;
    const SceneEntry* pendingLoad_ = nullptr;
    int sceneLoads_ = 0;
    bool quitRequested_ = false;
    Registry* registry_ = nullptr;
    std::unique_ptr<Registry> ownRegistry_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;                           // creation order
    std::vector<Component*> frameList_, physicsList_, afterList_;  // those with the hook
    std::vector<Component*> startQueue_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delayed_;
    std::vector<std::size_t> dueCalls_;  // runDelayedCalls' scratch list
    std::vector<PendingDestroy> destroyQueue_;
    // Open batches are batches_[0, batchDepth_); the lists past it are spare storage, kept so
    // that activating an object during play (a pooled projectile) allocates nothing.
    std::vector<std::vector<Ref<Component>>> batches_;
    std::size_t batchDepth_ = 0;
    bool needsCompact_ = false;
    bool inEndOfFrame_ = false;
    bool tearingDown_ = false;
    std::uint64_t order_ = 0;
    std::uint64_t poseChanges_ = 0;
    std::uint64_t layerChanges_ = 0;

    SceneObject* levelTemplates_ = nullptr;
    SceneObject* resources_ = nullptr;

    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceBySlot_;  // indexed by serviceSlot<S>()

    World world_{*this};
};

template <class T>
T* Runtime::findObjectOfType() const {
    return world_.findObjectOfType<T>();
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType() const {
    return world_.findObjectsOfType<T>();
}

template <class T>
T& Runtime::clone(const T& component, SceneObject* parent) {
    return world_.clone(component, parent);
}

template <class S, class... A>
S& Runtime::install(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    const std::size_t slot = detail::serviceSlot<S>();
    if (serviceBySlot_.size() <= slot) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = s.get();
    services_.push_back(std::move(s));
    return ref;
}

template <class S>
S* Runtime::findService() const {
    return world_.findService<S>();
}

template <class S>
S& Runtime::service() const {
    return world_.service<S>();
}

}  // namespace platform
