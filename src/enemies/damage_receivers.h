#pragma once
// What a weapon hit damages, by the layer of the object hit: NPC health and
// body parts (layer 13) and breakable props (layers 0 and 1). Damage, death
// and corpses are still to come; so far a hit only reaches the receiver.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace kestro {

class AI;

// Who dealt a hit and from where.
struct HitSource {
    engine::Vector3 direction{0.0f};
    engine::Vector3 attackerPosition{0.0f};
    engine::Ref<engine::Transform> attacker;
    bool isPlayer = false;
    bool isExplosion = false;
    float bodyForce = 0.0f;
};

class CharacterDamage : public engine::Component {
    KESTRO_COMPONENT(CharacterDamage, engine::Component)

public:
    float hitPoints = 100.0f;
    virtual void ApplyDamage(float /*damage*/, const HitSource& /*source*/) {}
};

class LocationDamage : public engine::Component {
    KESTRO_COMPONENT(LocationDamage, engine::Component)

public:
    engine::Ref<AI> AIComponent;  // the brain of the NPC this part belongs to
    virtual void ApplyDamage(float /*damage*/, const HitSource& /*source*/) {}
};

class BreakableObject : public engine::Component {
    KESTRO_COMPONENT(BreakableObject, engine::Component)

public:
    virtual void ApplyDamage(float /*damage*/) {}
};

}  // namespace kestro
