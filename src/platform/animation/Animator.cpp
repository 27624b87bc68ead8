/*
 * Runs a state machine over shared, read-only controller data, with parameters, clocks and hook
 * copies of its own for each animator. Game code sets parameters or asks for a state; the
 * per-frame update then picks a transition, advances the clocks, calls the hooks, derives root
 * motion and runs the IK pass. States being left are queued in exited_, so their exit hooks run in
 * an update and not inside the call that left them. While a cross-fade runs, both current_ and
 * next_ are filled; otherwise next_ has state -1.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/animation/Animation.h"

namespace platform {

namespace {
const std::string kNoName;

enum HookCall { kEnter, kUpdate, kExit };

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The starting object itself is not tested.
SceneObject* findDescendant(const SceneObject& o, std::string_view name) {
    for (SceneObject* c : o.children()) {
        if (c->name() == name) return c;
        if (SceneObject* d = findDescendant(*c, name)) return d;
    }
    return nullptr;
}

// Returns a snapshot, so callbacks may add components without upsetting the caller's loop.
// Activity is judged once, when the list is built.
std::vector<Component*> activeComponents(const SceneObject& o) {
    std::vector<Component*> out;
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}
}  // namespace

// A value without a registered name gives an empty string, which getBoneTransform takes as no
// bone.
const char* humanBoneName(HumanBone bone) {
    const char* name = typeOf<HumanBone>().enumName(static_cast<int>(bone));
    return name ? name : "";
}

// --- lifecycle -------------------------------------------------------------------------------

void Animator::onCreate() { ensureController(); }

// Const because getters may be the first use of the animator, hence the cast below.
void Animator::ensureController() const {
    if (loaded_) return;
    auto& self = const_cast<Animator&>(*this);
    // Set before loading, so a call that re-enters while the controller is being set up returns at
    // once.
    self.loaded_ = true;
    Animation* svc = runtime().findService<Animation>();
    if (svc && !registered_) {
        svc->add(self);
        self.registered_ = true;
    }
    const AnimatorControllerData* data = svc ? svc->controller(controller) : nullptr;
    if (!data && !controller.empty())
        runtime().log().error("Animator on \"" + object().path() + "\": no animation controller named \"" + controller +
                              "\"");
    self.setControllerData(data);
}

void Animator::onEnable() {}
void Animator::onDisable() {}

void Animator::onDestroy() {
    if (registered_)
        if (Animation* svc = runtime().findService<Animation>()) svc->remove(*this);
    registered_ = false;
}

// The data is not owned and must outlive its use here; for named controllers the Animation service
// sees to that. Null leaves the animator without parameters or states. Pending exits are dropped,
// so states of the old controller get no exit hooks.
void Animator::setControllerData(const AnimatorControllerData* data) {
    loaded_ = true;
    clearHookCopies();
    data_ = data;
    resetParameters();
    current_ = {};
    next_ = {};
    exited_.clear();
    fadeDuration_ = fadeElapsed_ = 0;
    if (!data_ || data_->states.empty()) return;
    makeHookCopies();
    // An empty default name means the first state; an unknown one falls back to it with a warning.
    int start = data_->defaultState.empty() ? 0 : stateIndex(data_->defaultState);
    if (start < 0) {
        runtime().log().warning("Animator on \"" + object().path() + "\": default state \"" + data_->defaultState +
                                "\" does not exist; using \"" + data_->states[0].name + "\"");
        start = 0;
    }
    current_.state = start;
}

// paramNames_ and params_ are parallel arrays, so they must be filled together. Clearing warned_
// lets an unknown name be logged once more under the new controller.
void Animator::resetParameters() {
    paramNames_.clear();
    params_.clear();
    warned_.clear();
    if (!data_) return;
    for (const AnimatorParameter& p : data_->parameters) {
        paramNames_.push_back(p.name);
        ParamValue v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says, so no transition fires on it before
        // setTrigger.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        params_.push_back(v);
    }
}

// The prototypes belong to controller data that several animators may share, so each animator
// needs its own instances to keep hook state apart.
void Animator::makeHookCopies() {
    // Copies that came along when this object was cloned belong to the original's animator.
    for (StateHook* h : object().getComponents<StateHook>())
        if (!h->owner_) h->destroy();
    // One list per state, even when empty, because callHooks indexes hooks_ by state number.
    hooks_.assign(data_->states.size(), {});
    for (std::size_t s = 0; s < data_->states.size(); ++s) {
        for (const Ref<StateHook>& proto : data_->states[s].hooks) {
            StateHook* p = proto.get();
            if (!p) continue;
            const TypeDesc* td = p->typeDesc();
            if (!td || !td->create) {
                runtime().log().error("Animator on \"" + object().path() + "\": a hook of state \"" +
                                      data_->states[s].name + "\" has no registered type and is skipped");
                continue;
            }
            std::unique_ptr<Component> copy = td->create();
            void* dst = fieldsOf(*copy, *td);
            const void* src = fieldsOf(*p, *td);
            // Only level-data fields with a copyable type are carried over; the others keep the
            // values the new instance was created with.
            for (const FieldDesc* f : td->allFields())
                if (f->levelData() && f->type->copy) f->type->copy(f->get(dst), f->get(src));
            auto* hook = dynamic_cast<StateHook*>(copy.get());
            if (!hook) continue;
            // The owner mark keeps this copy from being destroyed by the sweep at the top when
            // hooks are next made on this object. It is set before the add so that it already
            // holds when the object takes the component.
            hook->owner_ = this;
            object().addComponent(std::move(copy), td, td->hooks);
            hooks_[s].push_back(Ref<StateHook>(hook));
        }
    }
}

// Hooks may have been destroyed by other means, in which case the reference yields null and is
// passed over.
void Animator::clearHookCopies() {
    for (auto& list : hooks_)
        for (Ref<StateHook>& h : list)
            if (StateHook* c = h.get()) c->destroy();
    hooks_.clear();
}

int Animator::stateIndex(std::string_view name) const {
    if (!data_) return -1;
    for (std::size_t i = 0; i < data_->states.size(); ++i)
        if (data_->states[i].name == name) return static_cast<int>(i);
    return -1;
}

// --- parameters ------------------------------------------------------------------------------

Animator::ParamValue* Animator::param(std::string_view name, bool logUnknown) const {
    ensureController();
    for (std::size_t i = 0; i < paramNames_.size(); ++i)
        if (paramNames_[i] == name) return &params_[i];
    if (logUnknown && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        runtime().log().warning("Animator on \"" + object().path() + "\": no parameter named \"" + std::string(name) +
                                "\"");
    }
    return nullptr;
}

bool Animator::hasParameter(std::string_view name) const { return param(name, false) != nullptr; }

void Animator::setBool(std::string_view name, bool value) {
    if (ParamValue* p = param(name, true)) p->b = value;
}
bool Animator::getBool(std::string_view name) const {
    const ParamValue* p = param(name, true);
    return p && p->b;
}
void Animator::setFloat(std::string_view name, float value) {
    // Both number forms are stored, and the getters choose by the declared type. Setting 2.7 on an
    // Int parameter stores f = 2.7 and i = 2, so getFloat then returns 2.0.
    if (ParamValue* p = param(name, true)) {
        p->f = value;
        p->i = static_cast<int>(value);
    }
}
float Animator::getFloat(std::string_view name) const {
    const ParamValue* p = param(name, true);
    return !p ? 0.0f : p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
}
void Animator::setInteger(std::string_view name, int value) {
    if (ParamValue* p = param(name, true)) {
        p->i = value;
        p->f = static_cast<float>(value);
    }
}
int Animator::getInteger(std::string_view name) const {
    const ParamValue* p = param(name, true);
    return !p ? 0 : p->type == AnimatorParameterType::Float ? static_cast<int>(p->f) : p->i;
}
// The flag stays set across updates until a transition that tests it is taken or resetTrigger
// clears it.
void Animator::setTrigger(std::string_view name) {
    if (ParamValue* p = param(name, true)) p->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (ParamValue* p = param(name, true)) p->b = false;
}

// --- states ----------------------------------------------------------------------------------

const std::string& Animator::currentStateName() const {
    ensureController();
    return data_ && current_.state >= 0 ? data_->states[static_cast<std::size_t>(current_.state)].name : kNoName;
}
float Animator::normalizedTime() const { return current_.time; }
AnimatorStateInfo Animator::currentStateInfo() const { return infoOf(current_); }
bool Animator::isInTransition() const { return next_.state >= 0; }
const std::string& Animator::nextStateName() const {
    return data_ && next_.state >= 0 ? data_->states[static_cast<std::size_t>(next_.state)].name : kNoName;
}
AnimatorStateInfo Animator::nextStateInfo() const { return infoOf(next_); }

AnimatorStateInfo Animator::infoOf(const Playing& p) const {
    AnimatorStateInfo info;
    if (!data_ || p.state < 0) return info;
    const AnimatorState& s = data_->states[static_cast<std::size_t>(p.state)];
    info.name = s.name;
    info.normalizedTime = p.time;
    info.length = s.clipLength;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// Jumping to the state already playing restarts it, with exit and enter hooks both run at the next
// update. The new state is marked not entered so that its enter hooks are due.
bool Animator::play(std::string_view state, float normalizedTime) {
    ensureController();
    int idx = stateIndex(state);
    if (idx < 0) {
        runtime().log().warning("Animator on \"" + object().path() + "\": no state named \"" + std::string(state) +
                                "\"");
        return false;
    }
    // Only entered states are queued: one replaced before its first update gets neither enter nor
    // exit hooks.
    if (current_.state >= 0 && current_.entered) exited_.push_back(current_);
    if (next_.state >= 0 && next_.entered) exited_.push_back(next_);
    current_ = {idx, normalizedTime, false};
    next_ = {};
    return true;
}

bool Animator::crossFade(std::string_view state, float durationSeconds) {
    ensureController();
    int idx = stateIndex(state);
    if (idx < 0) return play(state);  // logs
    if (next_.state >= 0) {
        // A new cross-fade cuts the running one short: its target becomes the source.
        if (current_.entered) exited_.push_back(current_);
        // The promoted target keeps its clock and entered flag, but the new fade starts from
        // weight 0. Fading to C halfway through A to B leaves A, then blends B to C from pure B.
        current_ = next_;
        next_ = {};
    }
    startTransition(idx, durationSeconds);
    return true;
}

// Callers make sure no cross-fade is running, since next_ is overwritten without queueing an exit.
// A duration of zero or less, or no current state, switches at once. So whenever next_ is filled,
// fadeDuration_ is above zero and update can divide by it.
void Animator::startTransition(int target, float duration, float startTime) {
    if (duration <= 0.0f || current_.state < 0) {
        if (current_.state >= 0 && current_.entered) exited_.push_back(current_);
        current_ = {target, startTime, false};
        return;
    }
    next_ = {target, startTime, false};
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
}

// All conditions must hold, and an empty list holds. An unknown parameter fails the transition.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue* p = param(c.parameter, true);
        if (!p) return false;
        const bool isInt = p->type == AnimatorParameterType::Int;
        const float value = isInt ? static_cast<float>(p->i) : p->f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p->b; break;
            case AnimatorConditionMode::IfNot: ok = !p->b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals:
                // Integers compare with the rounded threshold, halves going away from zero: 2.5
                // matches 3. Greater and Less use the threshold unrounded.
                ok = isInt ? p->i == static_cast<int>(std::lround(c.threshold)) : value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt ? p->i != static_cast<int>(std::lround(c.threshold)) : value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Resets only the triggers that the taken transition tests; others stay set for later ones.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (ParamValue* p = param(c.parameter, false); p && p->type == AnimatorParameterType::Trigger) p->b = false;
}

// Takes the first transition that qualifies, in list order: pass 0 covers those from any state,
// pass 1 those from the current state. An any-state transition therefore wins even when it is
// listed last.
bool Animator::tryTransitions() {
    if (!data_ || current_.state < 0) return false;
    const std::string& here = currentStateName();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : data_->transitions) {
            const bool any = t.from.empty() || t.from == kAnyState;
            if (any != (pass == 0)) continue;
            if (!any && t.from != here) continue;
            // Without this, a condition that stays true would restart the state again and again.
            if (any && t.to == here && !t.canTransitionToSelf) continue;
            // With neither conditions nor an exit time there is nothing to set it off, so it is
            // never taken.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            // The clock does not wrap, so an exit time of 0.75 stays satisfied once passed, in
            // later loops too.
            if (t.hasExitTime && current_.time < t.exitTime) continue;
            const int target = stateIndex(t.to);
            if (target < 0 || !conditionsHold(t)) continue;
            consumeTriggers(t);
            startTransition(target, t.duration);
            return true;
        }
    }
    return false;
}

// Time counts in clip lengths: at speed 1, a delta of 0.5 s on a 2 s clip adds 0.25. The floor on
// the length avoids a division by zero.
void Animator::advance(Playing& p, float delta) const {
    if (p.state < 0) return;
    const AnimatorState& s = data_->states[static_cast<std::size_t>(p.state)];
    p.time += delta * speed * s.speed / std::max(s.clipLength, 1e-4f);
}

// --- the update ------------------------------------------------------------------------------

void Animator::callHooks(const Playing& p, int which) {
    if (!data_ || p.state < 0 || static_cast<std::size_t>(p.state) >= hooks_.size()) return;
    // Taken before the first hook runs, so all hooks in this call see the same state even if one
    // of them calls play and changes `p`.
    const AnimatorStateInfo info = infoOf(p);
    // A copy, since a hook that replaces the controller clears hooks_ during the loop.
    std::vector<Ref<StateHook>> list = hooks_[static_cast<std::size_t>(p.state)];
    for (Ref<StateHook>& h : list) {
        StateHook* hook = h.get();
        if (!hook) continue;
        switch (which) {
            case kEnter: hook->onStateEnter(*this, info); break;
            case kUpdate: hook->onStateUpdate(*this, info); break;
            case kExit: hook->onStateExit(*this, info); break;
        }
    }
}

void Animator::update(float delta) {
    ensureController();
    // Cleared before the early return, so an animator without states does not report the motion of
    // an earlier update.
    deltaPosition_ = {};
    deltaRotation_ = {};
    rootVelocity_ = {};
    if (!data_ || data_->states.empty()) return;

    // 1. Transitions and clocks.
    if (next_.state < 0) tryTransitions();
    advance(current_, delta);
    if (next_.state >= 0) {
        advance(next_, delta);
        fadeElapsed_ += delta;
    }
    // A transition begun above has already advanced by this delta. With a 0.25 s fade and steps of
    // 0.1 s, the weights are 0.4 and 0.8, and the third update completes it.
    if (next_.state >= 0 && fadeElapsed_ >= fadeDuration_) {
        // The cross-fade has run its course: the source is left now.
        if (current_.entered) exited_.push_back(current_);
        current_ = next_;
        next_ = {};
    }
    const float weight = next_.state >= 0 ? clamp01(fadeElapsed_ / fadeDuration_) : 0.0f;

    // 2. Hooks: exits, enters, updates.
    std::vector<Playing> left;
    // Swapped out first, so states left by a hook during this update are queued for the next one.
    left.swap(exited_);
    for (const Playing& p : left) callHooks(p, kExit);
    if (current_.state >= 0 && !current_.entered) {
        // Marked before the call, so that if an enter hook moves on to another state, this one
        // still gets its exit hooks.
        current_.entered = true;
        callHooks(current_, kEnter);
    }
    if (next_.state >= 0 && !next_.entered) {
        next_.entered = true;
        callHooks(next_, kEnter);
    }
    callHooks(current_, kUpdate);
    if (next_.state >= 0) callHooks(next_, kUpdate);

    // 3. Root motion of this update, blended by the cross-fade's weight.
    auto motion = [&](const Playing& p, Vec3& v, float& turn) {
        if (p.state < 0) return;
        const AnimatorState& s = data_->states[static_cast<std::size_t>(p.state)];
        if (!s.loop && p.time >= 1.0f) return;  // a finished one-shot holds its pose
        // A blend state takes its motion rate from the present value of its parameter; other
        // states pass 0.
        const RootMotionRate rate = s.rootMotionAt(s.isBlend() ? getFloat(s.blendParameter) : 0.0f);
        v = rate.velocity * (s.speed * speed);
        turn = rate.turn * s.speed * speed;
    };
    Vec3 va, vb;
    float ta = 0, tb = 0;
    motion(current_, va, ta);
    motion(next_, vb, tb);
    // The weight is already within 0 to 1, so the unclamped blend cannot overshoot. Without a
    // cross-fade it is 0 and the current state's motion passes unchanged. Speeds of 2 and 4 at
    // weight 0.25 give 2.5.
    Vec3 local = lerpUnclamped(va, vb, weight);
    float turn = lerpUnclamped(ta, tb, weight);
    // The states' rates are in the object's own space; this turns them into world space, which the
    // position change below needs.
    rootVelocity_ = object().rotation() * local;
    deltaPosition_ = rootVelocity_ * delta;
    deltaRotation_ = Quat::angleAxis(turn * delta, Vec3::up());
    moveByRootMotion(delta);

    // 4. IK.
    runIkPass();
}

// The deltas are already stored when the callbacks run, so handlers read them from the animator.
void Animator::moveByRootMotion(float /*delta*/) {
    bool handled = false;
    for (Component* c : activeComponents(object())) {
        if (!c->handlesRootMotion()) continue;
        handled = true;
        c->onRootMotion();
    }
    if (handled || !applyRootMotion) return;
    SceneObject& o = object();
    // The turn is applied on the left, about the world's up axis. Normalizing keeps rounding
    // errors from building up over many frames.
    o.setPositionAndRotation(o.position() + deltaPosition_, (deltaRotation_ * o.rotation()).normalized());
}

// Weights last for one update, so a callback must set them again each pass. Goal positions and
// rotations are kept but carry a zero weight until then.
void Animator::runIkPass() {
    ik_.lookAtWeight = 0.0f;
    for (IkGoalState& g : ik_.goals) g.positionWeight = g.rotationWeight = 0.0f;
    for (Component* c : activeComponents(object())) c->onIkPass(0);
}

// The goal's number is the index into ik_.goals, so IkGoal values must stay within that array's
// size.
void Animator::setIkPosition(IkGoal goal, Vec3 position) { ik_.goals[static_cast<int>(goal)].position = position; }
void Animator::setIkRotation(IkGoal goal, Quat rotation) { ik_.goals[static_cast<int>(goal)].rotation = rotation; }
void Animator::setIkPositionWeight(IkGoal goal, float weight) {
    ik_.goals[static_cast<int>(goal)].positionWeight = clamp01(weight);
}
void Animator::setIkRotationWeight(IkGoal goal, float weight) {
    ik_.goals[static_cast<int>(goal)].rotationWeight = clamp01(weight);
}

// --- bones -----------------------------------------------------------------------------------

SceneObject* Animator::getBoneTransform(HumanBone bone) const {
    std::string_view name = humanBoneName(bone);
    for (const BoneName& b : boneNames)
        if (b.bone == bone) name = b.name;
    if (name.empty()) return nullptr;
    return findDescendant(object(), name);
}

// A bone that is not found is ignored.
void Animator::setBoneLocalRotation(HumanBone bone, Quat rotation) {
    if (SceneObject* b = getBoneTransform(bone)) b->setLocalRotation(rotation);
}

}  // namespace platform
