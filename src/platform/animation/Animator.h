#pragma once
// The animation controller component: runs an AnimatorControllerData (named in `controller`) on
// its object. Headless, it is a state machine with clocks and the callbacks game code relies on;
// a viewer can pose a model from its state.
//
// Lifecycle: onCreate (or the first call of any operation, whichever comes first, so a brain's
// creation step may set parameters before this component's own) looks the controller up in the
// Animation service (an unknown name is logged and leaves an empty controller), sets parameters
// to their defaults, copies the hook prototypes onto this object and puts the default state in
// place (its enter hooks run at the first update). Each frame, in Animation::afterRoutines (after timed routines, before the
// after-update steps), an active and enabled Animator:
//   1. takes at most one transition (see AnimatorController.h) and advances the state clocks;
//   2. calls the state hooks: exit of a state that was left, enter of a state that began, then
//      update of the current state and of the next state while a cross-fade runs;
//   3. computes the root displacement of this update (deltaPosition/deltaRotation) and, if any
//      component on the object handlesRootMotion(), calls onRootMotion() on those components
//      and does not move the object itself; otherwise, with applyRootMotion, moves the object;
//   4. clears the IK weights, then calls onIkPass(0) on the object's active components; bone
//      rotation overrides set during it change the bone objects at once.
// Only components that are enabled on an active object receive the root-motion and IK calls.
// A disabled Animator (or one on an inactive object) is frozen: clocks, hooks and callbacks stop.
//
// Unknown parameter names are logged once per name and otherwise ignored (reads give 0/false).
// Bones: humanoid bones are child objects found by name under the object (the HumanBone's name,
// or the name given in boneNames).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/animation/AnimatorController.h"

namespace platform {

enum class HumanBone : std::uint8_t {
    Hips = 0,
    Spine = 1,
    Chest = 2,
    UpperChest = 3,
    Neck = 4,
    Head = 5,
    LeftShoulder = 6,
    LeftUpperArm = 7,
    LeftLowerArm = 8,
    LeftHand = 9,
    RightShoulder = 10,
    RightUpperArm = 11,
    RightLowerArm = 12,
    RightHand = 13,
    LeftUpperLeg = 14,
    LeftLowerLeg = 15,
    LeftFoot = 16,
    RightUpperLeg = 17,
    RightLowerLeg = 18,
    RightFoot = 19,
    Count = 20,
};
const char* humanBoneName(HumanBone bone);

enum class IkGoal : std::uint8_t { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

}  // namespace platform

PLATFORM_ENUM_NAMES(platform::HumanBone, {"Hips", 0}, {"Spine", 1}, {"Chest", 2}, {"UpperChest", 3}, {"Neck", 4},
                    {"Head", 5}, {"LeftShoulder", 6}, {"LeftUpperArm", 7}, {"LeftLowerArm", 8}, {"LeftHand", 9},
                    {"RightShoulder", 10}, {"RightUpperArm", 11}, {"RightLowerArm", 12}, {"RightHand", 13},
                    {"LeftUpperLeg", 14}, {"LeftLowerLeg", 15}, {"LeftFoot", 16}, {"RightUpperLeg", 17},
                    {"RightLowerLeg", 18}, {"RightFoot", 19});

namespace platform {

struct BoneName {
    HumanBone bone = HumanBone::Hips;
    std::string name;  // child object name (searched in the whole hierarchy under the object)
    PLATFORM_TYPE(BoneName) {
        FIELD(bone);
        FIELD(name);
    }
};

// IK goals recorded during the IK pass (a viewer or a test reads them afterwards).
struct IkGoalState {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};
struct IkState {
    Vec3 lookAtPosition;
    float lookAtWeight = 0.0f;
    IkGoalState goals[4];
};

class Animation;

class Animator : public Component {
public:
    std::string controller;       // name of the controller in the Animation service
    bool applyRootMotion = true;  // move the object by the states' root motion
    float speed = 1.0f;           // multiplies every state's speed
    std::vector<BoneName> boneNames;

    // --- parameters -------------------------------------------------------------------
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // --- states (one layer) -----------------------------------------------------------
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    float normalizedTime() const;  // of the current state
    AnimatorStateInfo currentStateInfo() const;
    bool isInTransition() const;
    const std::string& nextStateName() const;  // empty unless a cross-fade runs
    AnimatorStateInfo nextStateInfo() const;
    // Jumps to a state now (no cross-fade); false for an unknown state.
    bool play(std::string_view state, float normalizedTime = 0.0f);
    bool crossFade(std::string_view state, float durationSeconds);

    // --- root motion (valid during onRootMotion, kept until the next update) ----------
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }
    Vec3 rootVelocity() const { return rootVelocity_; }

    // --- IK (set during onIkPass) -----------------------------------------------------
    void setLookAtPosition(Vec3 position) { ik_.lookAtPosition = position; }
    void setLookAtWeight(float weight) { ik_.lookAtWeight = clamp01(weight); }
    void setIkPosition(IkGoal goal, Vec3 position);
    void setIkRotation(IkGoal goal, Quat rotation);
    void setIkPositionWeight(IkGoal goal, float weight);
    void setIkRotationWeight(IkGoal goal, float weight);
    const IkState& ik() const { return ik_; }

    // --- bones ------------------------------------------------------------------------
    SceneObject* getBoneTransform(HumanBone bone) const;
    // Overrides a bone's local rotation for this frame's pose (call it in onIkPass).
    void setBoneLocalRotation(HumanBone bone, Quat rotation);

    const AnimatorControllerData* controllerData() const { return data_; }
    // Replaces the controller (tests and tools); parameters and state restart.
    void setControllerData(const AnimatorControllerData* data);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PLATFORM_TYPE(Animator) {
        FIELD(controller);
        FIELD(applyRootMotion);
        FIELD(speed);
        FIELD(boneNames);
    }

private:
    friend class Animation;
    // Once per frame, by the Animation service.
    void update(float delta);

    struct ParamValue {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;  // index into data_->states
        float time = 0;  // normalized
        bool entered = false;
    };

    // Loads the named controller on first use: another component's creation step may set
    // parameters before this component's own creation step has run.
    void ensureController() const;
    ParamValue* param(std::string_view name, bool logUnknown) const;
    void resetParameters();
    void makeHookCopies();
    void startTransition(int target, float duration, float startTime = 0.0f);
    bool tryTransitions();
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    AnimatorStateInfo infoOf(const Playing& p) const;
    void callHooks(const Playing& p, int which);
    void advance(Playing& p, float delta) const;
    int stateIndex(std::string_view name) const;
    void clearHookCopies();
    void moveByRootMotion(float delta);
    void runIkPass();

    const AnimatorControllerData* data_ = nullptr;
    std::vector<std::string> paramNames_;
    mutable std::vector<ParamValue> params_;
    mutable std::vector<std::string> warned_;
    std::vector<std::vector<Ref<StateHook>>> hooks_;  // per state: this animator's hook copies
    Playing current_, next_;
    std::vector<Playing> exited_;  // left since the last hook call
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    Vec3 deltaPosition_;
    Quat deltaRotation_;
    Vec3 rootVelocity_;
    IkState ik_;
    bool registered_ = false;
    bool loaded_ = false;
};

}  // namespace platform
