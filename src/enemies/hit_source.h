#pragma once
// Who dealt a hit, from where, and what the hit moves.
#include "engine/animation/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace kestro {

struct HitSource {
    engine::Vector3 direction{0.0f};
    engine::Vector3 attackerPosition{0.0f};
    engine::Ref<engine::Transform> attacker;
    bool isPlayer = false;
    bool isExplosion = false;
    float bodyForce = 0.0f;
    engine::Ref<engine::Rigidbody> hitBody;  // the body part's own body, for a ragdoll's killing impulse
    engine::AssetRef<engine::AnimationClip> animationClipLocationHit;  // the part's hit-reaction clip
};

}  // namespace kestro
