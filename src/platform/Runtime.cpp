#include "platform/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <map>

#include "platform/Reflection.h"

namespace platform {

std::size_t detail::nextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}


namespace {
constexpr double kTimeEpsilon = 1e-6;
}

Runtime::Runtime(RuntimeSettings settings) : settings_(settings), random_(settings.seed) {
    time_.fixedStep_ = settings.fixedStep;
    ownRegistry_ = std::make_unique<Registry>();
    registry_ = ownRegistry_.get();
    log_.setClock([this] { return time_.now(); });

    auto makeRoot = [this](const char* name) {
        auto o = std::make_unique<SceneObject>(*this, name);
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
        s->stopped = true;
        s->host = nullptr;
    }
    routines_.clear();
    for (auto* c : components_) c->routines_.clear();
    delayed_.clear();
    // Destroy hooks run for created components, leaves first would be nicer but creation order
    // is deterministic and enough.
    for (auto* c : components_) {
        if (c->created_ && !c->pendingRemoval_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            c->onDestroy();
        }
    }
    for (auto& o : objects_) {
        for (auto& svc : services_) svc->objectDestroyed(*o);
    }
    components_.clear();
    for (auto& o : objects_) o->children_.clear();
    objects_.clear();
    services_.clear();
}

// ---- objects --------------------------------------------------------------------------------

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *o;
    objects_.push_back(std::move(o));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        for (SceneObject* p = parent; p; p = p->parent_)
            if (p->isTemplate_) ref.isTemplate_ = true;
        ref.activeInHierarchy_ = parent->activeInHierarchy_ && !ref.isTemplate_;
    } else {
        ref.activeInHierarchy_ = true;
    }
    return ref;
}

SceneObject& Runtime::clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    beginBatch();
    SceneObject& copy = clone(original, parent);
    copy.setPosition(position);
    copy.setRotation(rotation);
    endBatch();
    return copy;
}

SceneObject& Runtime::clone(const SceneObject& original, SceneObject* parent) {
    beginBatch();
    std::map<const HasLifetime*, HasLifetime*> remap;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Build the hierarchy inactive, so nothing runs before every field is copied.
    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree =
        [&](const SceneObject& src, SceneObject* dstParent) -> SceneObject& {
        SceneObject& dst = createObject(src.name_, nullptr);
        dst.activeSelf_ = false;
        dst.activeInHierarchy_ = false;
        if (dstParent) {
            dst.parent_ = dstParent;
            dstParent->children_.push_back(&dst);
        }
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.localPosition_ = src.localPosition_;
        dst.localRotation_ = src.localRotation_;
        dst.localScale_ = src.localScale_;
        remap[&src] = &dst;
        for (auto& c : src.components_) {
            if (c->pendingRemoval_) continue;
            const TypeDesc* desc = c->typeDesc_;
            if (!desc || !desc->create) {
                log_.error("clone: component without a registered description on \"" + src.path() + "\" was not copied");
                continue;
            }
            auto made = desc->create();
            Component* raw = made.get();
            raw->object_ = &dst;
            raw->typeDesc_ = desc;
            raw->hooks_ = desc->hooks;  // a copy joins only the step lists its type needs
            raw->enabled_ = c->enabled_;
            dst.components_.push_back(std::move(made));
            registerComponent(*raw);
            remap[c.get()] = raw;
            pairs.emplace_back(c.get(), raw);
        }
        for (auto* ch : src.children_)
            if (!ch->pendingDestroy_) copyTree(*ch, &dst);
        return dst;
    };
    SceneObject& root = copyTree(original, nullptr);
    root.name_ = original.name_ + kCloneSuffix;

    for (auto& [src, dst] : pairs) {
        const TypeDesc& desc = *src->typeDesc_;
        void* dstFields = fieldsOf(*dst, desc);
        const void* srcFields = fieldsOf(const_cast<Component&>(*src), desc);
        for (const FieldDesc* f : desc.allFields()) {
            if (!f->levelData() || !f->type->copy) continue;
            f->type->copy(f->get(dstFields), f->get(srcFields));
            forEachRef(*f->type, f->get(dstFields), [&](const TypeDesc& t, void* ref) {
                if (t.kind == FieldKind::ObjectRef) {
                    auto it = remap.find(t.getObject(ref));
                    if (it != remap.end()) t.setObject(ref, static_cast<SceneObject*>(it->second));
                } else if (t.kind == FieldKind::ComponentRef) {
                    auto it = remap.find(t.getComponent(ref));
                    if (it != remap.end()) t.setComponent(ref, static_cast<Component*>(it->second));
                }
            });
        }
    }

    // Restore the active flags, then attach: activation (and creation) happens as the copy joins.
    std::function<void(const SceneObject&, SceneObject&)> restoreFlags = [&](const SceneObject& src, SceneObject& dst) {
        dst.activeSelf_ = src.activeSelf_;
        for (std::size_t i = 0; i < src.children_.size() && i < dst.children_.size(); ++i)
            restoreFlags(*src.children_[i], *dst.children_[i]);
    };
    restoreFlags(original, root);
    if (parent) {
        root.parent_ = parent;
        parent->children_.push_back(&root);
        for (SceneObject* p = parent; p; p = p->parent_)
            if (p->isTemplate_) root.isTemplate_ = true;
    }
    // Descendants need their template flag before activation.
    std::function<void(SceneObject&)> markTemplates = [&](SceneObject& o) {
        for (auto* ch : o.children_) {
            ch->isTemplate_ = o.isTemplate_;
            markTemplates(*ch);
        }
    };
    markTemplates(root);
    root.updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    endBatch();
    return root;
}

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
    destroyQueue_.push_back({Ref<SceneObject>(&object), {}, time_.now() + std::max(0.0f, delay)});
}

void Runtime::destroy(Component& component, float delay) {
    if (component.pendingRemoval_) return;
    if (delay <= 0.0f) {
        component.pendingRemoval_ = true;
        component.refreshRunnable();
        stopRoutinesOf(component);
    }
    destroyQueue_.push_back({{}, Ref<Component>(&component), time_.now() + std::max(0.0f, delay)});
}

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

std::vector<SceneObject*> Runtime::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->isTemplate_) out.push_back(o.get());
    return out;
}

SceneObject* Runtime::mainCamera() const { return findWithTag("MainCamera"); }

SceneObject* Runtime::resource(std::string_view name) const {
    if (auto* r = resources_->child(name)) return r;
    return levelTemplates_->child(name);
}

void Runtime::beginBatch() { batches_.emplace_back(); }

void Runtime::endBatch() {
    assert(!batches_.empty() && "endBatch without beginBatch");
    auto held = std::move(batches_.back());
    batches_.pop_back();
    for (auto& ref : held) {
        Component* c = ref.get();
        if (c && !c->pendingRemoval_) activate(*c);
    }
}

void Runtime::registerComponent(Component& c) {
    components_.push_back(&c);
    if (c.hooks_ & kHookFrame) frameList_.push_back(&c);
    if (c.hooks_ & kHookPhysics) physicsList_.push_back(&c);
    if (c.hooks_ & kHookAfterUpdate) afterList_.push_back(&c);
}

void Runtime::activate(Component& c) {
    if (!c.object_->activeInHierarchy_ || c.pendingRemoval_) return;
    if (!batches_.empty()) {
        batches_.back().push_back(Ref<Component>(&c));
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        startQueue_.push_back(&c);
        c.onCreate();
    }
    if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy_ && !c.pendingRemoval_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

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

// ---- routines -------------------------------------------------------------------------------

RoutineHandle Runtime::startRoutine(Component& host, Routine routine) {
    if (!routine.valid()) return {};
    if (!host.object_->activeInHierarchy_ || host.object_->pendingDestroy_ || host.pendingRemoval_) {
        log_.warning("A timed routine could not be started because \"" + host.object_->name_ + "\" is inactive");
        return {};  // the routine's frame is destroyed with `routine`
    }
    auto state = std::make_shared<RoutineState>();
    state->runtime = this;
    state->host = &host;
    state->top = routine.release();
    state->leaf = state->top;
    state->order = nextOrder();
    state->top.promise().state = state.get();
    routines_.push_back(state);
    host.routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Runtime::resume(RoutineState& s) {
    if (s.done()) return;
    Routine::Handle h = s.leaf;
    s.wait = WaitKind::None;
    ++s.running;
    h.resume();
    --s.running;
    if (s.top.done()) s.finished = true;
    if (s.done()) needsCompact_ = true;
}

void Runtime::stopRoutinesOf(Component& host) {
    for (auto& s : host.routines_) {
        s->stopped = true;
        needsCompact_ = true;
    }
}

void Runtime::runRoutines(bool endPhase) {
    const std::uint64_t frame = time_.frame_;
    const double now = time_.now_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->done() || s->running) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::Frame: due = !endPhase && frame > s->waitFrame; break;
            case WaitKind::Seconds: due = !endPhase && frame > s->waitFrame && now + kTimeEpsilon >= s->dueTime; break;
            case WaitKind::EndOfFrame:
                due = endPhase && (frame > s->waitFrame || !s->waitInEndPhase);
                break;
            case WaitKind::None:
            case WaitKind::Child: break;
        }
        // States are heap objects freed only by compact() at the end of the frame, so `s` stays
        // valid even if the vector grows while it runs.
        if (due) resume(*s);
    }
}

void Runtime::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::vector<std::shared_ptr<RoutineState>> dead;
    std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& s) {
        if (!s->done() || s->running) return false;
        dead.push_back(s);
        return true;
    });
    for (auto& s : dead) {
        if (s->host) std::erase(s->host->routines_, s);
        s->host = nullptr;
    }
    // Frames are destroyed as the last owners go (RoutineState's destructor).
}

// ---- delayed calls --------------------------------------------------------------------------

void Runtime::invoke(Component& host, std::string name, float delay, std::function<void()> call) {
    delayed_.push_back({Ref<Component>(&host), std::move(name), time_.now_ + std::max(0.0f, delay), nextOrder(),
                        std::move(call)});
}

void Runtime::cancelInvoke(Component& host, std::string_view name) {
    for (auto& d : delayed_)
        if (d.host.raw() == &host && d.name == name) d.cancelled = true;
}

bool Runtime::isInvoking(const Component& host, std::string_view name) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.host.get() == &host && d.name == name) return true;
    return false;
}

void Runtime::runDelayedCalls() {
    if (delayed_.empty()) return;
    const double now = time_.now_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        auto& d = delayed_[i];
        if (!d.cancelled && now + kTimeEpsilon >= d.due) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (delayed_[a].due != delayed_[b].due) return delayed_[a].due < delayed_[b].due;
        return delayed_[a].order < delayed_[b].order;
    });
    // Copy out first: a call may add delayed calls (the vector may reallocate).
    std::vector<std::pair<Ref<Component>, std::function<void()>>> calls;
    for (auto i : due) {
        delayed_[i].cancelled = true;
        calls.emplace_back(delayed_[i].host, std::move(delayed_[i].call));
    }
    for (auto& [host, call] : calls) {
        Component* c = host.get();
        if (!c || c->pendingRemoval_ || c->object_->pendingDestroy_) continue;
        call();
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled || !d.host; });
}

// ---- the frame ------------------------------------------------------------------------------

void Runtime::runStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> waiting;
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
    startQueue_ = std::move(waiting);
}

void Runtime::physicsStep() {
    time_.inPhysicsStep_ = true;
    const std::size_t n = physicsList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = physicsList_[i];
        if (c->runnable_) c->onPhysicsStep();
    }
    for (auto& s : services_) s->duringPhysicsStep(time_.fixedStep_);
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
    time_.now_ += static_cast<double>(time_.delta_);

    // 1. start steps
    runStarts();

    // 2. physics steps due by the accumulator
    time_.accumulator_ += std::min(static_cast<double>(time_.delta_), static_cast<double>(settings_.maxPhysicsPerFrame));
    const double step = time_.fixedStep_;
    while (time_.accumulator_ + 1e-9 >= step) {
        physicsStep();
        time_.accumulator_ -= step;
    }

    // 3. input snapshot, UI pointer events
    for (auto& s : services_) s->beforeFrameSteps();

    // 4. frame steps, then navigation
    {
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
    out.push_back(&o);
    for (auto* c : o.children_) collectHierarchy(*c, out);
}

void Runtime::processDestroys() {
    if (destroyQueue_.empty()) return;
    const double now = time_.now_;
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](PendingDestroy& d) {
        if (!d.object && !d.component) return true;
        if (now + kTimeEpsilon < d.due) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        if (SceneObject* o = d.object.get()) destroyNow(*o);
        else if (Component* c = d.component.get()) destroyComponentNow(*c);
    }
}

void Runtime::destroyComponentNow(Component& c) {
    c.pendingRemoval_ = true;
    c.runnable_ = false;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.created_) c.onDestroy();
    for (auto& s : c.routines_) {
        s->stopped = true;
        s->host = nullptr;
    }
    c.routines_.clear();
    needsCompact_ = true;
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

void Runtime::destroyNow(SceneObject& root) {
    std::vector<SceneObject*> all;
    collectHierarchy(root, all);
    for (auto* o : all) o->pendingDestroy_ = true;
    for (auto* o : all) {
        for (auto& c : o->components_) {
            if (c->pendingRemoval_ && !c->created_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->created_) c->onDestroy();
            for (auto& s : c->routines_) {
                s->stopped = true;
                s->host = nullptr;
            }
            c->routines_.clear();
            c->pendingRemoval_ = true;
            c->runnable_ = false;
        }
    }
    needsCompact_ = true;
    for (auto* o : all) {
        for (auto& c : o->components_)
            for (auto& s : services_) s->componentDestroyed(*c);
        for (auto& s : services_) s->objectDestroyed(*o);
    }
    auto dying = [](Component* c) { return c->pendingRemoval_ && c->object_->pendingDestroy_; };
    std::erase_if(components_, dying);
    std::erase_if(frameList_, dying);
    std::erase_if(physicsList_, dying);
    std::erase_if(afterList_, dying);
    std::erase_if(startQueue_, [](Component* c) { return c->object_->pendingDestroy_; });
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    for (auto* o : all) {
        o->markDead();
        for (auto& c : o->components_) c->markDead();
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->pendingDestroy_ && !o->isAlive(); });
}

// ---- scenes ---------------------------------------------------------------------------------

bool Runtime::loadScene(std::string_view name) {
    const SceneEntry* e = catalogue_.byName(name);
    if (!e) {
        log_.warning("Scene \"" + std::string(name) + "\" is not in the scene catalogue; not loaded");
        return false;
    }
    pendingLoad_ = e;
    return true;
}

bool Runtime::loadScene(int buildIndex) {
    const SceneEntry* e = catalogue_.byIndex(buildIndex);
    if (!e) {
        log_.warning("Scene index " + std::to_string(buildIndex) + " is not in the scene catalogue; not loaded");
        return false;
    }
    pendingLoad_ = e;
    return true;
}

void Runtime::unloadLevel() {
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
        if (!o->parent_ && !o->keepAlive_) doomed.push_back(o.get());
    for (auto* ch : levelTemplates_->children_) doomed.push_back(ch);
    for (auto* o : doomed) o->pendingDestroy_ = true;
    for (auto* o : doomed) destroyNow(*o);
    // Timed destroys of what was unloaded are void; those of keep-alive objects still stand.
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.object && !d.component; });
    compact();
}

bool Runtime::loadSceneNow(const SceneEntry& entry) {
    SceneEntry copy = entry;
    pendingLoad_ = nullptr;
    unloadLevel();
    activeScene_ = copy;
    ++sceneLoads_;
    if (!sceneBuilder_) return true;
    bool ok = sceneBuilder_(*this, copy);
    if (!ok) log_.error("Scene \"" + copy.name + "\" could not be built");
    return ok;
}

void Runtime::performSceneLoad() {
    const SceneEntry* e = pendingLoad_;
    pendingLoad_ = nullptr;
    if (e) loadSceneNow(*e);
}

}  // namespace platform
