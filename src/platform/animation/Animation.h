#pragma once
// The animation service: holds the level's animation controllers by name and, once per frame in
// Service::afterRoutines (after timed routines and delayed calls, before the after-update
// steps), updates every active and enabled Animator and ClipPlayer in creation order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Service.h"
#include "platform/animation/AnimatorController.h"

namespace platform {

class Runtime;
class Animator;
class ClipPlayer;

class Animation : public Service {
public:
    explicit Animation(Runtime& runtime) : runtime_(runtime) {}

    // Adds or replaces a controller. Animators created afterwards find it by name; existing
    // Animators keep the data they started with until it is replaced.
    void addController(std::string name, AnimatorControllerData data);
    const AnimatorControllerData* controller(std::string_view name) const;
    std::vector<std::string> controllerNames() const;
    void clearControllers();

private:
    friend class Animator;
    friend class ClipPlayer;

    void afterRoutines(float delta) override;
    // Components register while they exist.
    void add(Animator& a);
    void remove(Animator& a);
    void add(ClipPlayer& c);
    void remove(ClipPlayer& c);

    void retire(std::shared_ptr<AnimatorControllerData> data);
    Runtime& runtime_;
    // Controllers are held by pointer so Animators can keep theirs while others are added.
    std::map<std::string, std::shared_ptr<AnimatorControllerData>, std::less<>> controllers_;
    std::vector<std::shared_ptr<AnimatorControllerData>> retired_;
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> clipPlayers_;
};

}  // namespace platform
