/*
 * Sets an NPC on the player when he enters the trigger. Attack clears isStop and sets huntPlayer,
 * which makes NPCRegistry choose the player whatever the distance or faction.
 */
#include "enemies/trigger_to_attack.h"

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "enemies/ai.h"

namespace kestro {

KESTRO_REGISTER(TriggerToAttack)

void TriggerToAttack::Describe(engine::Describer<TriggerToAttack>& d) {
    d.Field("ai", &TriggerToAttack::ai)
        .Field("jmpScareAlert", &TriggerToAttack::jmpScareAlert)
        .Field("_audioSource", &TriggerToAttack::_audioSource)
        .Field("_boxCollider", &TriggerToAttack::_boxCollider)
        .Method("Attack", &TriggerToAttack::Attack);
}

void TriggerToAttack::OnStart() {
    _audioSource = GetComponent<engine::AudioSource>();
    _boxCollider = GetComponent<engine::BoxCollider>();
}

void TriggerToAttack::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag("Player")) Attack();
}

void TriggerToAttack::Attack() {
    // The NPC may have been killed and removed before the player came.
    if (AI* npc = ai.Get()) {
        npc->isStop = false;
        npc->huntPlayer = true;
    }
    // The sound and the collider are handled even when the NPC is gone, so the scare still plays.
    if (_audioSource && jmpScareAlert) _audioSource->PlayOneShot(jmpScareAlert);
    // Switching the box off is what keeps a second entry from firing the trigger again.
    if (_boxCollider) _boxCollider->SetEnabled(false);
}

}  // namespace kestro
