#pragma once
// The corpse timer: after the body has lain its time a pooled death particle shows,
// and a little later an item may drop, stuck arrows become pickups and the body goes.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/scene/template.h"

namespace kestro {

class RemoveBody : public engine::Component {
    KESTRO_COMPONENT(RemoveBody, engine::Component)

public:
    float startTime = 0.0f;
    float bodyStayTime = 5.0f;  // the health component sets it at death
    float remove_zombie_body_after = 2.0f;
    engine::Ref<engine::SceneObject> GunPickup;
    engine::Ref<engine::Transform> center_transform;
    engine::Ref<engine::ParticleSystemComponent> ps;
    bool has_not_played_particle = false;  // set once the particle has played
    bool has_started_decaying = false;
    bool isBlood = false;
    engine::AssetRef<engine::Template> dropObject;

    void OnStart() override;
    void OnPhysicsStep() override;

    void PlayDeathParticle();
    void DropItem();
};

}  // namespace kestro
