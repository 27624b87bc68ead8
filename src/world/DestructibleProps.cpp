/*
 * Turns a prop into loose pieces when damage uses up its health or an explosion reaches it. Both
 * routes walk the childRenderers list built at creation, give the pieces bodies, and meet again in
 * countBroken and the fade routine. The damage route adds a dialogue clip, effect, sound and loot;
 * the explosion route detaches the pieces from the prop first. onCreate has to run before either,
 * since an empty list leaves nothing to scatter or fade.
 */
#include "world/DestructibleProps.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "player/DialogueLines.h"
#include "world/Healthbar.h"
#include "zombies/DropItems.h"

namespace Corvane {

using platform::Collider;
using platform::Rigidbody;
using platform::SceneObject;

namespace {

void disableOwnCollider(SceneObject& o) {
    if (auto* c = o.getComponent<Collider>()) c->setEnabled(false);
}

void enableOwnCollider(SceneObject& o) {
    if (auto* c = o.getComponent<Collider>()) c->setEnabled(true);
}

}  // namespace

void DestructibleProps::onCreate() {
    world().service<platform::Stats>().declare(kBrokenCounter);
    childRenderers.clear();
    for (platform::Renderer* r : object().getComponentsInChildren<platform::Renderer>()) childRenderers.emplace_back(r);
}

void DestructibleProps::OnDamage(int amount) {
    // The bar may be told before Health drops because its animation reads Health anew each frame,
    // and its first step has ratio 0, which leaves the slider where it was.
    if (Healthbar* bar = healthBar.get()) bar->StartLerp();
    Health -= amount;
    // With Health 100 and hits of 40, the values are 60, 20 and -20, so the third hit breaks the
    // prop.
    if (Health <= 0) DestroyObject();
}

void DestructibleProps::DestroyObject() {
    if (DialogueLines* lines = DialogueLines::Current.get()) lines->PlayDialogueClip(DialogueType::Kills);
    disableOwnCollider(object());
    const platform::Vec3 at = object().position();
    for (const auto& ref : childRenderers) {
        platform::Renderer* r = ref.get();
        if (!r) continue;
        SceneObject& piece = r->object();
        enableOwnCollider(piece);
        Rigidbody* body = piece.getComponent<Rigidbody>();
        if (!body) body = &piece.addComponent<Rigidbody>();
        body->addExplosionForce(_destructionForce, at, range);
        body->setCollisionDetection(platform::CollisionDetection::Discrete);
    }
    if (const platform::ParticleEffect* fx = destructionFX.get()) {
        platform::ParticleEffect& copy = world().clone(*fx, &object());
        // The copy is a child of the prop, so a zero local position and rotation put it exactly on
        // the prop's origin and facing.
        copy.object().setLocalPosition({});
        copy.object().setLocalRotation({});
        copy.play(true);
    }
    if (destructionSFX) world().service<platform::Audio>().playClipAtPoint(destructionSFX, at);
    if (auto* loot = object().getComponent<DropItems>()) loot->Drop(fadeMeshDelay);
    countBroken();
    if (fadeMesh) startRoutine(FadeMeshRoutine());
}

void DestructibleProps::OnExplosion(float forceAmt, platform::Vec3 pos, float radius) {
    if (hasExploded) return;
    hasExploded = true;
    disableOwnCollider(object());
    for (const auto& ref : childRenderers) {
        platform::Renderer* r = ref.get();
        if (!r) continue;
        SceneObject& piece = r->object();
        piece.setParent(nullptr, true);
        enableOwnCollider(piece);
        if (!piece.getComponent<Rigidbody>()) piece.addComponent<Rigidbody>().addExplosionForce(forceAmt, pos, radius);
    }
    countBroken();
    if (fadeMesh) startRoutine(FadeMeshRoutine());
}

platform::Routine DestructibleProps::FadeMeshRoutine() {
    co_await platform::waitSeconds(fadeMeshDelay);
    // Without a faderMaterial the pieces keep their shaders but still go through the colour steps
    // below.
    for (const auto& ref : childRenderers)
        if (platform::Renderer* r = ref.get(); r && faderMaterial)
            for (auto& m : r->materials) m.shader = faderMaterial->shader;
    platform::Color c = platform::Color::white();
    float et = 0.0f;
    while (et < fadeMeshDuration) {
        // Each step starts from the alpha already reached, so the fade is not linear: with a
        // duration of 0.5 s and 0.1 s frames, alpha goes 1, 0.8, 0.48, 0.19, 0.04. A duration of 0
        // skips the loop, so there is no division by zero.
        c.a = platform::lerp(c.a, 0.0f, et / fadeMeshDuration);
        for (const auto& ref : childRenderers)
            if (platform::Renderer* r = ref.get())
                for (auto& m : r->materials) m.color = c;
        et += world().time().delta();
        co_await platform::nextFrame();
    }
    for (const auto& ref : childRenderers)
        if (platform::Renderer* r = ref.get()) world().destroy(r->object());
    co_await platform::endOfFrame();
    world().destroy(object());
}

void DestructibleProps::countBroken() {
    // Both ways of breaking call this, so the flag keeps a prop that is hit again from being
    // counted twice.
    if (counted_) return;
    counted_ = true;
    world().service<platform::Stats>().add(kBrokenCounter);
}

}  // namespace Corvane
