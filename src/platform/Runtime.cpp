// Runtime: objects and their activation, the frame, and deferred destruction.
#include "platform/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/Reflection.h"

namespace platform {

// The counter is shared by the whole process and atomic, so concurrent callers get different
// slots. The first call returns 0.
std::size_t detail::nextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// installServices runs last, so a service being installed finds the registry, the log clock, both
// template roots and the layer names already in place.
Runtime::Runtime(RuntimeSettings settings) : settings_(settings), random_(settings.seed) {
    time_.fixedStep_ = settings.fixedStep;
    ownRegistry_ = std::make_unique<Registry>();
    registry_ = ownRegistry_.get();
    log_.setClock([this] { return time_.now(); });

    auto makeRoot = [this](const char* name) {
        auto o = std::make_unique<SceneObject>(*this, name);
        // The template flag keeps these roots out of roots() and findByPath(), and createObject()
        // passes it on to whatever is created below them.
        o->isTemplate_ = true;
        o->activeSelf_ = false;
        o->keepAlive_ = true;
        SceneObject* raw = o.get();
        objects_.push_back(std::move(o));
        return raw;
    };
    levelTemplates_ = makeRoot("<level templates>");
    resources_ = makeRoot("<resources>");
    for (const auto& l : settings.project.layers) layers_.setName(l.number, l.name);
    if (settings.installServices) settings.installServices(*this);
}

Runtime::~Runtime() {
    tearingDown_ = true;
    // Routine frames first: their locals may hold references into objects.
    for (auto& s : routines_) {
        // A RoutineState locked through a RoutineHandle can outlive the list, so each one is
        // marked stopped and loses its host before the list is cleared.
        s->stopped = true;
        s->host = nullptr;
    }
    routines_.clear();
    for (auto* c : components_) c->routines_.clear();
    delayed_.clear();
    // Destroy hooks run for created components, leaves first would be nicer but creation order
    // is deterministic and enough. A component still listed here has not been retired, even
    // when its destroy was requested this frame (retiring removes it from the list).
    for (auto* c : components_)
        if (c->created_) retire(*c);
    for (auto& o : objects_) {
        for (auto& svc : services_) svc->objectDestroyed(*o);
    }
    components_.clear();
    // Child lists hold plain pointers into objects_, so they are emptied before the objects are
    // freed. Services go last and still exist while objects and components are being destroyed.
    for (auto& o : objects_) o->children_.clear();
    objects_.clear();
    services_.clear();
}

// ---- objects --------------------------------------------------------------------------------

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    // The reference stays valid after the move and when objects_ grows, because the vector owns
    // pointers and the object itself does not move.
    SceneObject& ref = *o;
    objects_.push_back(std::move(o));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        // One template anywhere above makes the new object a template. This has to be settled
        // before the next step, which keeps templates inactive even under an active parent.
        for (SceneObject* p = parent; p; p = p->parent_)
            if (p->isTemplate_) ref.isTemplate_ = true;
        ref.activeInHierarchy_ = parent->activeInHierarchy_ && !ref.isTemplate_;
    } else {
        ref.activeInHierarchy_ = true;
    }
    return ref;
}

// Without a delay the whole subtree is flagged at once and its routines stop, but the memory stays
// until processDestroys() at the end of the frame. With a delay nothing is flagged yet, and the
// object acts normally until it is due. A second call on a flagged object does nothing, and the
// two template roots are refused.
void Runtime::destroy(SceneObject& object, float delay) {
    if (object.pendingDestroy_ || &object == levelTemplates_ || &object == resources_) return;
    if (delay <= 0.0f) {
        object.pendingDestroy_ = true;
        // Descendants stop acting at once too.
        std::vector<SceneObject*> all;
        collectHierarchy(object, all);
        // A destroyed host is gone for its routines at once, as it is for its steps and delayed
        // calls; the frame's end only frees it.
        for (auto* o : all) {
            o->pendingDestroy_ = true;
            for (auto& c : o->components_) {
                c->refreshRunnable();
                stopRoutinesOf(*c);
            }
        }
    }
    // The due time is in scaled time and a negative delay counts as zero: at 12.0, a delay of 1.5
    // gives 13.5 and a delay of -1 gives 12.0.
    destroyQueue_.push_back({Ref<SceneObject>(&object), {}, time_.now() + std::max(0.0f, delay)});
}

// Works like the object version for a single component: flagged and stopped now if there is no
// delay, freed by processDestroys().
void Runtime::destroy(Component& component, float delay) {
    if (component.pendingRemoval_) return;
    if (delay <= 0.0f) {
        component.pendingRemoval_ = true;
        component.refreshRunnable();
        stopRoutinesOf(component);
    }
    destroyQueue_.push_back({{}, Ref<Component>(&component), time_.now() + std::max(0.0f, delay)});
}

// The flag goes on the root, so a call on a child marks the tree it belongs to, not the child
// alone.
void Runtime::keepAlive(SceneObject& object) {
    SceneObject* root = object.root();
    root->keepAlive_ = true;
}

SceneObject* Runtime::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->pendingDestroy_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// Splits off the first name and hands the rest to findChild(): "A/B/C" looks for a root "A", then
// for "B/C" below it. If several roots share the name, the next one is tried when the first lacks
// the rest. Unlike find(), this also returns inactive objects.
SceneObject* Runtime::findByPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->parent_ || o->isTemplate_ || o->pendingDestroy_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (auto* found = o->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Inactive roots and roots awaiting destruction are included; templates are not.
std::vector<SceneObject*> Runtime::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->isTemplate_) out.push_back(o.get());
    return out;
}

SceneObject* Runtime::mainCamera() const { return findWithTag("MainCamera"); }

// When both roots have a child of that name, the one under resources_ wins.
SceneObject* Runtime::resource(std::string_view name) const {
    if (auto* r = resources_->child(name)) return r;
    return levelTemplates_->child(name);
}

// batches_ keeps its slots after a batch closes, so batchDepth_, not its size, says how many
// batches are open. The second batch opened at depth 0 reuses slot 0.
void Runtime::beginBatch() {
    if (batchDepth_ == batches_.size()) batches_.emplace_back();
    ++batchDepth_;
}

void Runtime::endBatch() {
    assert(batchDepth_ > 0 && "endBatch without beginBatch");
    // Lowering the depth first makes activate() below see the enclosing batch. Closing an inner
    // batch at depth 2 therefore moves its components into the list of depth 1, and their hooks
    // run only when the outermost batch closes.
    --batchDepth_;
    // The held list is taken out (a batch opened by a creation hook below reuses the slot) and
    // its storage put back afterwards.
    auto held = std::move(batches_[batchDepth_]);
    for (auto& ref : held) {
        Component* c = ref.get();
        if (c && !c->pendingRemoval_) activate(*c);
    }
    held.clear();
    // The slot is looked up by index again, because a hook that opened deeper batches may have
    // made batches_ reallocate.
    if (batches_[batchDepth_].capacity() < held.capacity()) batches_[batchDepth_] = std::move(held);
}

void Runtime::registerComponent(Component& c) {
    components_.push_back(&c);
    if (c.hooks_ & kHookFrame) frameList_.push_back(&c);
    if (c.hooks_ & kHookPhysics) physicsList_.push_back(&c);
    if (c.hooks_ & kHookAfterUpdate) afterList_.push_back(&c);
}

// Runs the creation hook once and the enable hook once per enabled period, or only notes the
// component while a batch is open. A disabled component on an active object is still created; it
// just gets no onEnable() yet.
void Runtime::activate(Component& c) {
    if (!c.object_->activeInHierarchy_ || c.pendingRemoval_) return;
    if (batchDepth_ > 0) {
        batches_[batchDepth_ - 1].push_back(Ref<Component>(&c));
        return;
    }
    if (!c.created_) {
        // Set before the hook, so a nested activate() cannot create the component twice. Queueing
        // it before onCreate() also puts it ahead of components which that hook activates.
        c.created_ = true;
        startQueue_.push_back(&c);
        c.onCreate();
    }
    // Everything is tested again because onCreate() may have disabled or destroyed the component,
    // deactivated its object, or already led to onEnable().
    if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy_ && !c.pendingRemoval_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

// onDisable() answers an earlier onEnable() only, but routines are stopped in either case.
void Runtime::deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    stopRoutinesOf(c);
}

void Runtime::objectActiveChanged(SceneObject& o) {
    for (auto& s : services_) s->objectActiveChanged(o);
}

// ---- the frame ------------------------------------------------------------------------------

void Runtime::runStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> waiting;
    // onStart() may activate more components, which append to this queue. The index and the fresh
    // size() start them in the same pass, where iterators could be invalidated.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->pendingRemoval_ || c->object_->pendingDestroy_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(c);  // starts once it is enabled
            continue;
        }
        c->started_ = true;
        c->refreshRunnable();
        c->onStart();
    }
    // Only the disabled ones stay: from A, B, C with B disabled, B alone is kept for the next
    // frame.
    startQueue_ = std::move(waiting);
}

void Runtime::physicsStep() {
    time_.inPhysicsStep_ = true;
    // Components registered during the pass wait for the next step. runnable_ is read just before
    // each call, since an earlier component may have stopped a later one.
    const std::size_t n = physicsList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = physicsList_[i];
        if (c->runnable_) c->onPhysicsStep();
    }
    for (auto& s : services_) s->duringPhysicsStep(time_.fixedStep_);
    // A separate loop, so all services have finished their part of the step before the first one
    // hears that it ended.
    for (auto& s : services_) s->endOfPhysicsStep();
    ++time_.physicsSteps_;
    time_.inPhysicsStep_ = false;
}

void Runtime::tick(double frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    ++time_.frame_;
    time_.unscaledDelta_ = static_cast<float>(frameSeconds);
    time_.delta_ = static_cast<float>(frameSeconds * time_.scale_);
    time_.unscaledNow_ += frameSeconds;
    // Adds the rounded float delta, not the double product, so the clock equals the sum of the
    // deltas that components see.
    time_.now_ += static_cast<double>(time_.delta_);

    // 1. start steps
    runStarts();

    // 2. physics steps due by the accumulator
    time_.accumulator_ +=
        std::min(static_cast<double>(time_.delta_), static_cast<double>(settings_.maxPhysicsPerFrame));
    const double step = time_.fixedStep_;
    // With a step of 0.02 and an empty accumulator, a delta of 0.05 runs two steps and carries
    // about 0.01 over. The tolerance lets a step run that rounding left just short. The step must
    // be positive or the loop would not end.
    while (time_.accumulator_ + 1e-9 >= step) {
        physicsStep();
        time_.accumulator_ -= step;
    }

    // 3. input snapshot, UI pointer events
    for (auto& s : services_) s->beforeFrameSteps();

    // 4. frame steps, then navigation
    {
        // The count is taken up front, so components added by a frame step get their first one
        // next frame.
        const std::size_t n = frameList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = frameList_[i];
            if (c->runnable_) c->onFrame();
        }
    }
    for (auto& s : services_) s->afterFrameSteps(time_.delta_);

    // 5. timed routines, delayed calls
    runRoutines(false);
    runDelayedCalls();

    // 6. animation
    for (auto& s : services_) s->afterRoutines(time_.delta_);

    // 7. after-update steps
    {
        const std::size_t n = afterList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = afterList_[i];
            if (c->runnable_) c->onAfterUpdate();
        }
    }

    // 8. end-of-frame routines
    inEndOfFrame_ = true;
    // WaitAwaiter copies the flag into the state, which is how an endOfFrame() wait begun in this
    // pass is told apart and left for the next frame.
    runRoutines(true);
    inEndOfFrame_ = false;

    // 9. deferred destruction
    processDestroys();
    compact();

    // 10. a requested scene load
    if (pendingLoad_) performSceneLoad();
}

// ---- destruction ----------------------------------------------------------------------------

void Runtime::collectHierarchy(SceneObject& o, std::vector<SceneObject*>& out) {
    // Parents come before their children, and the object itself is the first entry.
    out.push_back(&o);
    for (auto* c : o.children_) collectHierarchy(*c, out);
}

// Runs the closing hooks but frees nothing, and leaves the component in the runtime's lists for
// the caller to remove. The flag is set first, so a hook that calls destroy() on its own component
// returns at once. A component that was never created gets no hooks.
void Runtime::retire(Component& c) {
    c.pendingRemoval_ = true;
    c.runnable_ = false;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.created_) c.onDestroy();
    endRoutines(c);
    needsCompact_ = true;
}

// Marks the states and drops the host's references to them; it does not destroy the coroutine
// frames itself.
void Runtime::endRoutines(Component& c) {
    for (auto& s : c.routines_) {
        s->stopped = true;
        s->host = nullptr;
    }
    c.routines_.clear();
}

void Runtime::processDestroys() {
    if (destroyQueue_.empty()) return;
    const double now = time_.now_;
    std::vector<PendingDestroy> due;
    // Due entries are moved out first, because the hooks run below may call destroy() and grow the
    // queue. Such new entries wait for the next pass. Entries whose target is already gone are
    // dropped.
    std::erase_if(destroyQueue_, [&](PendingDestroy& d) {
        if (!d.object && !d.component) return true;
        if (now + kTimeEpsilon < d.due) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        // Looked up again here: an earlier entry may have freed this target, as when a parent and
        // its child are due together.
        if (SceneObject* o = d.object.get())
            destroyNow(*o);
        else if (Component* c = d.component.get())
            destroyComponentNow(*c);
    }
}

// Hooks and services run while the component is still whole, then each list of plain pointers lets
// go of it, and only then does its owner free it.
void Runtime::destroyComponentNow(Component& c) {
    retire(c);
    for (auto& s : services_) s->componentDestroyed(c);
    std::erase(components_, &c);
    std::erase(frameList_, &c);
    std::erase(physicsList_, &c);
    std::erase(afterList_, &c);
    std::erase(startQueue_, &c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);  // frees the component
}

// Works in passes over the whole subtree, so that hooks and services can still reach any object or
// component in it. Memory is released only at the end.
void Runtime::destroyNow(SceneObject& root) {
    std::vector<SceneObject*> all;
    collectHierarchy(root, all);
    for (auto* o : all) o->pendingDestroy_ = true;
    for (auto* o : all) {
        // Components already flagged by destroy() still need their hooks if they were created.
        // Only those flagged and never created are passed over.
        for (auto& c : o->components_)
            if (!c->pendingRemoval_ || c->created_) retire(*c);
    }
    for (auto* o : all) {
        for (auto& c : o->components_)
            for (auto& s : services_) s->componentDestroyed(*c);
        for (auto& s : services_) s->objectDestroyed(*o);
    }
    // pendingDestroy_ alone would also match objects waiting for their own turn in the queue,
    // whose components may not have been retired yet.
    auto dying = [](Component* c) { return c->pendingRemoval_ && c->object_->pendingDestroy_; };
    std::erase_if(components_, dying);
    std::erase_if(frameList_, dying);
    std::erase_if(physicsList_, dying);
    std::erase_if(afterList_, dying);
    std::erase_if(startQueue_, [](Component* c) { return c->object_->pendingDestroy_; });
    // Only the root needs detaching, since the parents of all the others die with it.
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    for (auto* o : all) {
        o->markDead();
        for (auto& c : o->components_) c->markDead();
    }
    // markDead() above singles out this subtree; other flagged objects are still alive and stay
    // until their own entry is handled.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->pendingDestroy_ && !o->isAlive(); });
}

}  // namespace platform
