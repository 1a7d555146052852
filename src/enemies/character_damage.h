#pragma once
// An NPC's health: hit points raised by the difficulty, the reaction to a hit and
// the grudge against the attacker, the backstab, and death by clip or ragdoll with
// the dropped gun, the dead replacement and the corpse handed to the corpse timer.
#include <string>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template.h"
#include "enemies/hit_source.h"
#include "enemies/npc_damage_brain.h"

namespace kestro {

class AI;
class RemoveBody;

class CharacterDamage : public engine::Component {
    KESTRO_COMPONENT(CharacterDamage, engine::Component)

public:
    using DeathEventHandler = engine::Event<CharacterDamage&>;

    engine::Ref<AI> AIComponent;
    engine::Ref<RemoveBody> RemoveBodyComponent;
    float hitPoints = 100.0f;
    float initialHitPoints = 0.0f;
    float attackForce = 2.75f;
    engine::AssetRef<engine::Template> gunItem;
    engine::Ref<engine::Transform> gunObj;
    engine::Ref<engine::SceneObject> gunInst;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    bool ragdollActive = false;
    bool isImmune = false;
    bool ragdollState = false;
    engine::AssetRef<engine::Template> deadReplacement;
    engine::Ref<engine::Transform> dead;
    engine::AssetRef<engine::AudioClipAsset> dieSound;
    bool notParent = false;
    bool removeBody = false;
    float bodyStayTime = 15.0f;
    float gunStayTime = -1.0f;
    float sloMoDeathChance = 0.0f;
    bool sloMoBackstab = true;
    float sloMoDeathTime = 0.9f;
    float sloMoBackstabTime = 0.9f;
    engine::Ref<engine::Transform> autoAimCenter;
    engine::Vector3 attackerPos2{0.0f};
    engine::Vector3 attackDir2{0.0f};
    engine::Ref<engine::Transform> myTransform;
    bool explosionCheck = false;
    int raymask = 8192;
    engine::Ref<engine::BoxCollider> animTriger;
    DeathEventHandler OnDeath;
    bool first = false;

    void OnEnable() override;
    // The ragdoll switch.
    void OnFrame() override;

    // One hit; the weapons, arrows, NPC attacks and hazards call it.
    virtual void ApplyDamage(float damage, const HitSource& source);
    void Die();
    void RagDollDie(engine::Rigidbody* hitBody, float bodyForce);
    void ApplyForce(engine::Rigidbody* hitBody);
    static void CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst);

private:
    // The brain as the damage code asks of it; none until the brain answers it.
    NPCDamageBrain* Brain() const;
    void React(const HitSource& source);
    void TurnAgainst(const HitSource& source);
    void TakeDamage(float damage);
    void OnKilled(const HitSource& source);
    void PlayDieSound();
    void DropStuckArrows();
    void SpawnDeadReplacement();
    void PushDeadReplacement(engine::SceneObject& copy);
    void HandCorpseTo(RemoveBody* timer);
    void Depopulate();
    void MakeLimp();
    void Stiffen();
    void DropGun();
    engine::Routine ApplyForceCr(engine::Ref<engine::Rigidbody> hitBody);
    engine::Routine JoinLimbs();

    bool raised_ = false;  // the difficulty raise is done once, whatever the enablings
};

}  // namespace kestro
