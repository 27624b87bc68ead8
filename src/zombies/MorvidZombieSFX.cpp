/*
 * Gives each zombie its own audio source; Initialize must run before PlaySFX can be heard.
 */
#include "zombies/MorvidZombieSFX.h"

namespace Morvid {

void MorvidZombieSFX::Initialize(platform::SceneObject& t) {
    _Morvid = &t;
    _source = &t.addComponent<platform::AudioSource>();
}

void MorvidZombieSFX::PlaySFX(const platform::AudioClipRef& clip) {
    if (auto* source = _source.get(); source && clip) source->playOneShot(clip);
}

}  // namespace Morvid
