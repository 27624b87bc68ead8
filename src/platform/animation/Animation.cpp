/*
 * Owns the animation controllers by name and drives the registered animators and clip players once
 * per frame. Animators hold plain pointers to controller data, so data that is replaced or cleared
 * is moved to a retired list for as long as an animator still runs it. Animators are updated
 * before clip players.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"

namespace platform {

// Each call first drops retired data that no animator points to any more, then keeps `data` if one
// does. Otherwise the caller's own reference is the last one from here, and the data goes with it.
void Animation::retire(std::shared_ptr<AnimatorControllerData> data) {
    // Kept only while an Animator still runs it.
    std::erase_if(retired_, [&](const auto& d) {
        return std::none_of(animators_.begin(), animators_.end(),
                            [&](const Animator* a) { return a->controllerData() == d.get(); });
    });
    for (const Animator* a : animators_)
        if (a->controllerData() == data.get()) {
            retired_.push_back(std::move(data));
            return;
        }
}

void Animation::addController(std::string name, AnimatorControllerData data) {
    if (data.name.empty()) data.name = name;
    auto it = controllers_.find(name);
    // The old data must be retired before the map entry is overwritten, or animators running it
    // would be left with a dangling pointer.
    if (it != controllers_.end()) retire(it->second);
    controllers_[std::move(name)] = std::make_shared<AnimatorControllerData>(std::move(data));
}

const AnimatorControllerData* Animation::controller(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Animation::controllerNames() const {
    std::vector<std::string> out;
    for (const auto& [name, data] : controllers_) out.push_back(name);
    return out;
}

void Animation::clearControllers() {
    for (auto& [name, data] : controllers_) retire(data);
    controllers_.clear();
}

void Animation::afterRoutines(float delta) {
    // Copies: hooks and callbacks may create or destroy components (destruction waits for the
    // end of the frame, so every pointer stays valid for this pass).
    std::vector<Animator*> animators = animators_;
    // The active check comes right before each update, so a component disabled by an earlier one
    // is skipped. One created during the pass waits for the next frame.
    for (Animator* a : animators)
        if (a->isActiveAndEnabled()) a->update(delta);
    std::vector<ClipPlayer*> players = clipPlayers_;
    for (ClipPlayer* c : players)
        if (c->isActiveAndEnabled()) c->update(delta);
}

void Animation::add(Animator& a) {
    // Registering twice has no effect, so a component is updated at most once per pass.
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void Animation::remove(Animator& a) { std::erase(animators_, &a); }
void Animation::add(ClipPlayer& c) {
    if (std::find(clipPlayers_.begin(), clipPlayers_.end(), &c) == clipPlayers_.end()) clipPlayers_.push_back(&c);
}
void Animation::remove(ClipPlayer& c) { std::erase(clipPlayers_, &c); }

}  // namespace platform
