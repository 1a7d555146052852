#pragma once
// A one-shot trigger: the player walks in, an animator starts and a sound plays.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace kestro {

class SimpleActiveAnimator : public engine::Component {
    KESTRO_COMPONENT(SimpleActiveAnimator, engine::Component)

public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AudioSource> _audioSource;  // replaced by its own object's source when it starts

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro
