/*
 * Waits two seconds from the start and then sets ragdollActive on the object's CharacterDamage.
 */
#include "enemies/ragdoll_start.h"

#include "engine/core/describer.h"
#include "enemies/character_damage.h"

namespace kestro {

KESTRO_REGISTER(RagdollStart)

void RagdollStart::Describe(engine::Describer<RagdollStart>& d) {
    d.Field("_characterDamage", &RagdollStart::_characterDamage);
}

void RagdollStart::OnStart() {
    _characterDamage = GetComponent<CharacterDamage>();
    StartRoutine(RagdollActive());
}

engine::Routine RagdollStart::RagdollActive() {
    co_await engine::Seconds(2.0f);
    // Resolved again after the wait, since the component may be gone by then.
    if (CharacterDamage* health = _characterDamage.Get()) health->ragdollActive = true;
}

}  // namespace kestro
