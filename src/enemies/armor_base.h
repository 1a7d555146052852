#pragma once
// An armour piece worn on a body part: it takes the player's first hit on that part
// and falls off.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace kestro {

class ArmorBase : public engine::Component {
    KESTRO_COMPONENT(ArmorBase, engine::Component)

public:
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::BoxCollider> _boxCollider;

    void OnStart() override;

    void DestroyArmor();
};

}  // namespace kestro
