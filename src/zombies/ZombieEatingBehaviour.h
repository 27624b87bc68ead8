#pragma once
// ZombieEatingBehaviour: hunger and meals. Target choice reads FoodTag, Hunger, currentHunger,
// isEating and currentFoodSource; ExitEatBehaviour ends a meal (or a walk to food) and releases
// the food. The hunger drain and the eating step come with the zombie's eating.
#include <string>

#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/navigation/NavAgent.h"

namespace Morvid {

class MorvidZombieStateManager;

struct ZombieEatingBehaviour {
    std::string FoodTag = "Food";
    platform::Ref<platform::ParticleEffect> EatingPfx;  // template, optional
    platform::Ref<platform::SceneObject> currentFoodSource;
    float Hunger = 100.0f;       // fullness when completely fed
    float currentHunger = 0.0f;  // 0..Hunger; Hunger at creation
    float depletionRate = 3.0f;  // per second, once the belly-full period is over
    float replenishRate = 6.0f;  // per second while eating
    float bellyFilledDuration = 15.0f;
    float _timer = 0.0f;
    bool isEating = false;
    bool canEat = false;
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;
    platform::Ref<platform::ParticleEffect> Pfx;  // the zombie's own copy, at its head
    bool cacheHeadTrack = false;

    // Back-references, fullness and the cached head-track flag (the head effect comes with
    // eating).
    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim);
    void ExitEatBehaviour();

    PLATFORM_TYPE(ZombieEatingBehaviour) {
        FIELD(FoodTag);
        FIELD(EatingPfx);
        FIELD(currentFoodSource, platform::kRuntime);
        FIELD(Hunger);
        FIELD(currentHunger, platform::kRuntime);
        FIELD(depletionRate);
        FIELD(replenishRate);
        FIELD(bellyFilledDuration);
        FIELD(_timer, platform::kRuntime);
        FIELD(isEating, platform::kRuntime);
        FIELD(canEat, platform::kRuntime);
        FIELD(Pfx, platform::kRuntime);
        FIELD(cacheHeadTrack, platform::kRuntime);
    }
};

}  // namespace Morvid
