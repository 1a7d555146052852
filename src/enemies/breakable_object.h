#pragma once
// A breakable object bound to a screamer: the smallest hit kills the screamer.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/particles/particle_system_component.h"

namespace kestro {

class BreakableObject : public engine::Component {
    KESTRO_COMPONENT(BreakableObject, engine::Component)

public:
    float hitPoints = 150.0f;  // not used: any hit breaks it
    engine::Ref<engine::ParticleSystemComponent> breakParticles;
    bool broken = false;  // not used
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Component> screamerTrigger;  // the screamer's trigger, which answers "DieScreamer"

    void OnStart() override;

    virtual void ApplyDamage(float damage);
};

}  // namespace kestro
