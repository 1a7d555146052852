#pragma once
// An ambush: the player walking into the trigger wakes its blind NPC, which
// hunts him from its next idle tick, with a scare sound. It fires once.
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
}  // namespace engine

namespace kestro {

class AI;

class TriggerToAttack : public engine::Component {
    KESTRO_COMPONENT(TriggerToAttack, engine::Component)

public:
    engine::Ref<AI> ai;
    engine::AssetRef<engine::AudioClipAsset> jmpScareAlert;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::BoxCollider> _boxCollider;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Attack();
};

}  // namespace kestro
