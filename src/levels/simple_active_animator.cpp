/*
 * Starts an animator and a sound on the player's entry, then spends the trigger. OnStart fetches
 * the source and reports what is missing; each part is optional at run time, so one still works
 * without the other.
 */
#include "levels/simple_active_animator.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(SimpleActiveAnimator)

void SimpleActiveAnimator::Describe(engine::Describer<SimpleActiveAnimator>& d) {
    d.Field("_animator", &SimpleActiveAnimator::_animator).Field("_audioSource", &SimpleActiveAnimator::_audioSource);
}

void SimpleActiveAnimator::OnStart() {
    // With no source on the object this leaves the field empty, even if the scene had filled it.
    _audioSource = GetComponent<engine::AudioSource>();
    RequireTriggerCollider(*this);
    if (!_animator) engine::ReportSceneData(*this, "_animator is empty");
    if (!_audioSource) engine::ReportSceneData(*this, "no AudioSource on its object");
}

void SimpleActiveAnimator::OnTriggerEnter(engine::Collider& other) {
    // Other colliders leave here, before the switch-off, so they cannot use the trigger up.
    if (!IsPlayer(other)) return;
    if (_animator) _animator->SetEnabled(true);
    if (_audioSource) _audioSource->Play();
    SwitchOffOwnBoxCollider(*this);
}

}  // namespace kestro
