#pragma once
// Animation controller data: the parameters, states and transitions one Animator runs. A level
// declares controllers by name (Animation::addController); Animators name theirs in `controller`.
//
// Rules the Animator follows (see Animator.h for when they run):
// - Parameters: Float, Int, Bool and Trigger. A trigger stays set until a transition that tests
//   it is taken (then it is consumed) or it is reset.
// - Transitions are tried in list order, those with an empty or "Any State" source first; the
//   first one whose conditions all hold is taken. hasExitTime also requires the source state's
//   normalized time to have reached exitTime; a transition with neither conditions nor exit time
//   is never taken. While a cross-fade runs no other transition starts. `duration` (seconds) is the cross-fade: during it
//   the source is the current state and the destination the next state.
// - A state's normalized time advances by delta * speed * animator speed / clipLength; it keeps
//   growing past 1 (a looping state's integer part counts the loops, a one-shot holds its end
//   pose).
// - rootMotionSpeed (m/s in the object's local axes) and rootTurnSpeed (deg/s about up) are the
//   root displacement the state's clip produces; blended by weight during a cross-fade.
// - A 1D blend state names a float parameter in `blendParameter` and lists child `motions` at
//   thresholds of it (ascending). Its root motion is interpolated linearly between the two
//   children whose thresholds enclose the parameter's value, and is the first or last child's
//   below the first or above the last threshold; the state's own rootMotionSpeed and
//   rootTurnSpeed are then unused. A blend state without motions moves nothing.
// - hooks: StateHook prototypes (on hidden template objects). Every Animator makes its own copy
//   of each prototype on its own object, so hook fields are per animator.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace platform {

class Animator;

enum class AnimatorParameterType : std::uint8_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode : std::uint8_t {
    If = 0,        // bool or trigger is set
    IfNot = 1,     // bool is not set
    Greater = 2,   // float or int > threshold
    Less = 3,      // float or int < threshold
    Equals = 4,    // int == threshold
    NotEqual = 5,  // int != threshold
};

}  // namespace platform

PLATFORM_ENUM_NAMES(platform::AnimatorParameterType, {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3});
PLATFORM_ENUM_NAMES(platform::AnimatorConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3},
                    {"Equals", 4}, {"NotEqual", 5});

namespace platform {

// What a state hook is told about the state it is attached to.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds, the clip's length
    float speed = 1.0f;
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

// Behaviour attached to animation states: called when the state is entered, on every animation
// update while it plays (current or next state), and when it is left. Derive, register the type,
// and list it in a state's hooks in level data.
class StateHook : public Component {
public:
    virtual void onStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void onStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void onStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // The Animator whose copy this is (null for a prototype). Not a field: a cloned object's
    // hooks come back ownerless and its Animator replaces them with copies of its own.
    Animator* owner() const { return owner_; }
    PLATFORM_TYPE(StateHook) {}

private:
    friend class Animator;
    Animator* owner_ = nullptr;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    PLATFORM_TYPE(AnimatorParameter) {
        FIELD(name);
        FIELD(type);
        FIELD(defaultFloat);
        FIELD(defaultInt);
        FIELD(defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    PLATFORM_TYPE(AnimatorCondition) {
        FIELD(parameter);
        FIELD(mode);
        FIELD(threshold);
    }
};

inline constexpr const char* kAnyState = "Any State";

struct AnimatorTransition {
    std::string from;  // state name; empty or "Any State" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalized time of the source state
    float duration = 0.0f;             // seconds of cross-fade
    bool canTransitionToSelf = false;  // for any-state transitions
    PLATFORM_TYPE(AnimatorTransition) {
        FIELD(from);
        FIELD(to);
        FIELD(conditions);
        FIELD(hasExitTime);
        FIELD(exitTime);
        FIELD(duration);
        FIELD(canTransitionToSelf);
    }
};

// One child motion of a 1D blend state.
struct BlendMotion {
    float threshold = 0.0f;      // value of the blend parameter at which this motion plays alone
    Vec3 rootMotionSpeed;        // m/s, local axes
    float rootTurnSpeed = 0.0f;  // deg/s about the object's up axis
    PLATFORM_TYPE(BlendMotion) {
        FIELD(threshold);
        FIELD(rootMotionSpeed);
        FIELD(rootTurnSpeed);
    }
};

struct RootMotionRate {
    Vec3 velocity;      // m/s, local axes
    float turn = 0.0f;  // deg/s
};

struct AnimatorState {
    std::string name;
    float clipLength = 1.0f;  // seconds
    float speed = 1.0f;
    bool loop = true;
    Vec3 rootMotionSpeed;        // m/s, local axes
    float rootTurnSpeed = 0.0f;  // deg/s about the object's up axis
    std::vector<Ref<StateHook>> hooks;
    std::string blendParameter;        // empty: a plain state; else the float driving `motions`
    std::vector<BlendMotion> motions;  // a 1D blend's children, by ascending threshold

    bool isBlend() const { return !blendParameter.empty(); }
    // The root motion this state produces (before speed factors) at the blend parameter's value.
    RootMotionRate rootMotionAt(float blendValue) const;
    PLATFORM_TYPE(AnimatorState) {
        FIELD(name);
        FIELD(clipLength);
        FIELD(speed);
        FIELD(loop);
        FIELD(rootMotionSpeed);
        FIELD(rootTurnSpeed);
        FIELD(hooks);
        FIELD(blendParameter);
        FIELD(motions);
    }
};

struct AnimatorControllerData {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimatorState* findState(std::string_view stateName) const;
    const AnimatorParameter* findParameter(std::string_view parameterName) const;

    PLATFORM_TYPE(AnimatorControllerData) {
        FIELD(name);
        FIELD(parameters);
        FIELD(states);
        FIELD(transitions);
        FIELD(defaultState);
    }
};

}  // namespace platform
