#pragma once
// Drops a prop's or a scripted body's ragdoll 2 s after it starts.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace kestro {

class CharacterDamage;

class RagdollStart : public engine::Component {
    KESTRO_COMPONENT(RagdollStart, engine::Component)

public:
    engine::Ref<CharacterDamage> _characterDamage;

    void OnStart() override;

    engine::Routine RagdollActive();
};

}  // namespace kestro
