#pragma once
// A body part's damage receiver: the player's hits are scaled by the part, an armour
// piece takes the first one, and a killing head shot close up is credited.
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/physics/rigidbody.h"
#include "enemies/armor_base.h"
#include "enemies/hit_source.h"

namespace kestro {

class AI;
class CharacterDamage;

class LocationDamage : public engine::Component {
    KESTRO_COMPONENT(LocationDamage, engine::Component)

public:
    engine::Ref<AI> AIComponent;  // the brain of the NPC this part belongs to
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    engine::AssetRef<engine::AudioClipAsset> headShot;  // set on head parts only
    bool headShotState = false;
    float sloMoKillChance = 0.0f;
    float sloMoTime = 0.9f;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Rigidbody> thisRigidBody;
    bool hasArmor = false;
    engine::Ref<ArmorBase> armor;
    bool hasConstantDamageOnHit = false;
    float constantDamageOnHit = 0.0f;
    engine::AssetRef<engine::AnimationClip> animationClip_Location;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void ApplyDamage(float damage, const HitSource& source);

private:
    engine::Ref<CharacterDamage> Health() const;
    bool BrainEnabled() const;
    void CreditHeadShot(const HitSource& source);

    bool reported_no_brain_ = false;
};

}  // namespace kestro
