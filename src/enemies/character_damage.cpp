/*
 * Takes hits on an NPC, from the first flinch to the corpse. ApplyDamage lets the brain react,
 * lowers the health and, at zero, hands over to OnKilled, which chooses between a death clip and a
 * ragdoll. The clip path may swap the NPC for a replacement body. The ragdoll path just sets
 * ragdollActive, and OnFrame then frees the bodies, while a routine waits for that before it
 * pushes them. The last hit's direction, position and explosion flag are kept in fields, because
 * both paths read them later.
 */
#include "enemies/character_damage.h"

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body_joint.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "enemies/ai.h"
#include "enemies/remove_body.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/game_manager.h"
#include "game_flow/score_manager.h"
#include "player/fps_player.h"
#include "player/inventory/weapon_pickup.h"
#include "player/weapons/arrow_object.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

KESTRO_REGISTER(CharacterDamage)

namespace {

constexpr float kTurnBelowHealth = 0.65f;
constexpr float kBackstabMultiplier = 32.0f;

float Now() { return static_cast<float>(engine::GameTime().time); }

FPSPlayer* Player() {
    GameManager* hub = GameManager::instance();
    return hub != nullptr ? hub->RFPSPlayer() : nullptr;
}

engine::Ref<engine::CharacterController> PlayerCapsule() {
    FPSPlayer* player = Player();
    return player != nullptr ? player->Object().GetComponent<engine::CharacterController>() : nullptr;
}

// Any missing link from the hub to the current weapon counts as no melee weapon.
bool PlayerHoldsMelee() {
    FPSPlayer* player = Player();
    PlayerWeapons* weapons = player != nullptr ? player->PlayerWeaponsComponent.Get() : nullptr;
    const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
    return weapon != nullptr && (weapon->meleeSwingDelay > 0.0f || weapon->meleeActive);
}

void PlayerSlowMotion(float duration) {
    if (FPSPlayer* player = Player()) player->ActivateBulletTime(duration);
}

// Points that coincide give zero, so the impulse built from it is zero too and not an invalid
// number.
engine::Vector3 UnitFromTo(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : engine::Vector3(0.0f);
}

void SetBodiesKinematic(const std::vector<engine::Ref<engine::Rigidbody>>& bodies, bool kinematic) {
    for (const auto& body : bodies)
        if (body) body->is_kinematic = kinematic;
}

}  // namespace

void CharacterDamage::Describe(engine::Describer<CharacterDamage>& d) {
    d.Field("AIComponent", &CharacterDamage::AIComponent)
        .Field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent)
        .Field("hitPoints", &CharacterDamage::hitPoints)
        .Field("initialHitPoints", &CharacterDamage::initialHitPoints)
        .Field("attackForce", &CharacterDamage::attackForce)
        .Field("gunItem", &CharacterDamage::gunItem)
        .Field("gunObj", &CharacterDamage::gunObj)
        .Field("gunInst", &CharacterDamage::gunInst)
        .Field("bodies", &CharacterDamage::bodies)
        .Field("ragdollActive", &CharacterDamage::ragdollActive)
        .Field("isImmune", &CharacterDamage::isImmune)
        .Field("ragdollState", &CharacterDamage::ragdollState)
        .Field("deadReplacement", &CharacterDamage::deadReplacement)
        .Field("dead", &CharacterDamage::dead)
        .Field("dieSound", &CharacterDamage::dieSound)
        .Field("notParent", &CharacterDamage::notParent)
        .Field("removeBody", &CharacterDamage::removeBody)
        .Field("bodyStayTime", &CharacterDamage::bodyStayTime)
        .Field("gunStayTime", &CharacterDamage::gunStayTime)
        .Field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance)
        .Field("sloMoBackstab", &CharacterDamage::sloMoBackstab)
        .Field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime)
        .Field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime)
        .Field("autoAimCenter", &CharacterDamage::autoAimCenter)
        .Field("attackerPos2", &CharacterDamage::attackerPos2)
        .Field("attackDir2", &CharacterDamage::attackDir2)
        .Field("myTransform", &CharacterDamage::myTransform)
        .Field("explosionCheck", &CharacterDamage::explosionCheck)
        .Field("raymask", &CharacterDamage::raymask)
        .Field("animTriger", &CharacterDamage::animTriger)
        .Field("first", &CharacterDamage::first)
        .Method("Die", &CharacterDamage::Die);
}

// Null when there is no brain or it is of another kind, so callers test the result before use.
NPCDamageBrain* CharacterDamage::Brain() const { return dynamic_cast<NPCDamageBrain*>(AIComponent.Get()); }

void CharacterDamage::OnEnable() {
    myTransform = GetTransform();
    RemoveBodyComponent = GetComponent<RemoveBody>();
    if (removeBody && RemoveBodyComponent) RemoveBodyComponent->SetEnabled(false);
    if (!AIComponent) AIComponent = GetComponent<AI>();
    // The level driver switches zombies on and off, herds reuse them: the raise happens once.
    if (!raised_) {
        raised_ = true;
        const GameManager* hub = GameManager::instance();
        const DifficulityLevel* row = hub != nullptr ? hub->CurrentDifficulty() : nullptr;
        // A zombieHealth of 25 turns 100 points into 125. Raised again at the next enable, they
        // would become 156.25.
        if (row != nullptr) hitPoints *= 1.0f + row->zombieHealth / 100.0f;
        // Taken after the raise, since TurnAgainst measures the remaining health against it.
        initialHitPoints = hitPoints;
    }
    bodies = Object().GetComponentsInChildren<engine::Rigidbody>(true);
}

// An immune NPC loses no health but still flinches and can turn on the attacker.
void CharacterDamage::ApplyDamage(float damage, const HitSource& source) {
    if (hitPoints <= 0.0f) return;
    React(source);
    // Runs before the damage, so it sees the health left by earlier hits. With 100 points, a first
    // hit of 40 does not turn the NPC, as it still has 100; the second finds 60, below the 65
    // percent limit, and does.
    TurnAgainst(source);
    if (!isImmune) TakeDamage(damage);
    // These three must be stored before OnKilled, whose death paths take the push from them.
    explosionCheck = source.isExplosion;
    attackDir2 = source.direction;
    attackerPos2 = source.attackerPosition;
    if (NPCDamageBrain* brain = Brain()) brain->SetAttackedTime(Now());
    if (hitPoints <= 0.0f) OnKilled(source);
}

void CharacterDamage::React(const HitSource& source) {
    NPCDamageBrain* brain = Brain();
    if (brain == nullptr) return;
    if (brain->IsBoss()) {
        brain->BossDamageEvent();
        // A boss can refuse the flinch, but its damage event is raised either way.
        if (brain->BossAllowHitReaction()) brain->HitReact();
        return;
    }
    // An animator-driven NPC has no clip player to take the clip.
    if (source.animationClipLocationHit && brain->UsesClipPlayer()) brain->AddHitReaction(source.animationClipLocationHit);
    brain->HitReact();
}

void CharacterDamage::TurnAgainst(const HitSource& source) {
    NPCDamageBrain* brain = Brain();
    engine::Transform* attacker = source.attacker.Get();
    // Explosions never turn an NPC, and one that already has a grudge keeps it.
    if (brain == nullptr || attacker == nullptr || source.isExplosion || brain->HasGrudge()) return;
    if (initialHitPoints <= 0.0f || hitPoints / initialHitPoints >= kTurnBelowHealth) return;
    if (source.isPlayer) {
        if (brain->IgnoreFriendlyFire()) return;
        const auto capsule = PlayerCapsule();
        // The value passed is a quarter of the capsule's height, 0.5 for a capsule of 2.0, or zero
        // without a capsule.
        brain->TargetPlayer(capsule ? capsule->height * 0.25f : 0.0f);
        return;
    }
    // An attacker of the same faction, or one without a brain, is left alone.
    const auto attacker_brain = attacker->Object().GetComponent<AI>().As<NPCDamageBrain>();
    if (attacker_brain && attacker_brain->FactionNum() != brain->FactionNum())
        brain->TargetAttacker(*attacker, *attacker_brain);
}

void CharacterDamage::TakeDamage(float damage) {
    // A hit that kills by its plain damage stops at exactly zero and never reaches the backstab
    // branch.
    if (hitPoints - damage <= 0.0f) {
        hitPoints = 0.0f;
        return;
    }
    const NPCDamageBrain* brain = Brain();
    if (brain != nullptr && brain->PlayerIsBehind() && PlayerHoldsMelee()) {
        // With 100 points and 10 damage the backstab takes 320 and leaves -220. ApplyDamage treats
        // anything at or below zero as dead, so the negative value needs no clamp.
        hitPoints -= kBackstabMultiplier * damage;
        if (sloMoBackstab) PlayerSlowMotion(sloMoBackstabTime);
        return;
    }
    hitPoints -= damage;
}

void CharacterDamage::OnKilled(const HitSource& source) {
    NPCDamageBrain* brain = Brain();
    if (brain != nullptr && brain->IsBoss()) brain->BossDeadEvent();
    if (brain != nullptr) brain->StopVoice();
    // Every death counts, whoever dealt it.
    if (GameManager* hub = GameManager::instance())
        if (ScoreManager* score = hub->scoreManager.Get()) score->AddScore(false);
    if (brain != nullptr && brain->UsesClipPlayer()) brain->CrossFade("idle", 1.0f);
    if (source.isPlayer && engine::Random::Value() <= sloMoDeathChance) PlayerSlowMotion(sloMoDeathTime);
    // A death clip wins over the ragdoll. The ragdollActive test keeps a body that is already limp
    // from being started again.
    if (brain != nullptr && brain->HasDieAnim())
        Die();
    else if (!ragdollActive)
        RagDollDie(source.hitBody.Get(), source.bodyForce);
    // Listeners are told last, after the chosen death path has done its work.
    OnDeath.Raise(*this);
}

void CharacterDamage::PlayDieSound() {
    if (!dieSound) return;
    if (auto* audio = Object().GetWorld().GetService<engine::AudioService>()) {
        engine::AudioSourceSettings settings = engine::PointSoundSettings();
        audio->PlayClipAtPoint(dieSound, GetTransform().Position(), settings);
    }
}

void CharacterDamage::Die() {
    if (engine::BoxCollider* trigger = animTriger.Get()) trigger->SetEnabled(false);
    NPCDamageBrain* brain = Brain();
    if (brain != nullptr) brain->CrossFade("die", 0.4f);
    PlayDieSound();
    if (brain != nullptr) {
        brain->UnregisterNPC();
        brain->StopForClipDeath();
    }
    // Without a replacement, this body stays as the corpse and its own timer decides when it goes.
    if (!deadReplacement) {
        HandCorpseTo(RemoveBodyComponent.Get());
        Depopulate();
        return;
    }
    // Arrows come off before the object is destroyed, or they would vanish with it.
    DropStuckArrows();
    SpawnDeadReplacement();
    // The scene driver is told while the object still stands, since it is passed the object
    // itself.
    Depopulate();
    engine::SceneObject* doomed = &Object();
    // With notParent set, the parent is destroyed in place of this object and takes it along.
    if (notParent)
        if (engine::Transform* parent = GetTransform().Parent()) doomed = &parent->Object();
    Object().GetWorld().Destroy(doomed);
}

void CharacterDamage::DropStuckArrows() {
    for (const auto& arrow : Object().GetComponentsInChildren<ArrowObject>(true)) {
        engine::SceneObject& object = arrow->Object();
        object.GetTransform().SetParent(nullptr);
        // Loose arrows fall and collide like other objects, and the tag marks them for use.
        if (auto body = object.GetComponent<engine::Rigidbody>()) body->is_kinematic = false;
        if (auto box = object.GetComponent<engine::BoxCollider>()) box->is_trigger = false;
        object.SetTag("Usable");
    }
}

void CharacterDamage::SpawnDeadReplacement() {
    engine::Transform& own = GetTransform();
    engine::Ref<engine::SceneObject> copy =
        engine::Instantiate(Object().GetWorld(), *deadReplacement, own.Position(), own.Rotation());
    // If no copy can be made, nothing is posed or pushed, and Die still removes the original.
    if (!copy) return;
    dead = copy->GetTransform();
    // From here on the field names the copy's timer, because the original is about to go.
    RemoveBodyComponent = copy->GetComponent<RemoveBody>();
    // The pose is copied before the push, so that the cast meets the limbs where the NPC had them.
    CopyTransformsRecurse(own, copy->GetTransform());
    // The player can then walk through the corpse without being blocked by it.
    if (const auto capsule = PlayerCapsule())
        for (const auto& collider : copy->GetComponentsInChildren<engine::Collider>(true))
            engine::Physics::IgnoreCollision(*collider, *capsule);
    PushDeadReplacement(*copy);
    HandCorpseTo(RemoveBodyComponent.Get());
}

// Repeats the attacker's line as a thick cast and pushes the body it meets. When that finds
// nothing to push, an explosion moves all the bodies and another hit moves just the one named
// "Chest".
void CharacterDamage::PushDeadReplacement(engine::SceneObject& copy) {
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(attackerPos2, 0.2f, attackDir2, 750.0f, hit, raymask) && hit.rigidbody &&
        attackDir2.x != 0.0f) {
        hit.rigidbody->AddForce(attackDir2 * 10.0f, engine::ForceMode::Impulse);
        return;
    }
    const engine::Vector3 position = GetTransform().Position();
    for (const auto& body : copy.GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (explosionCheck)
            body->AddForce(UnitFromTo(attackerPos2 - engine::kVectorUp * 2.5f, position) * engine::Random::Range(4.5f, 7.5f),
                           engine::ForceMode::Impulse);
        else if (body->Object().Name() == "Chest")
            body->AddForce(UnitFromTo(attackerPos2, position) * 10.0f, engine::ForceMode::Impulse);
    }
}

// With removeBody off the timer is disabled, and bodyStayTime is passed on just when it will be
// used.
void CharacterDamage::HandCorpseTo(RemoveBody* timer) {
    if (timer == nullptr) return;
    timer->SetEnabled(removeBody);
    if (removeBody) timer->bodyStayTime = bodyStayTime;
}

void CharacterDamage::Depopulate() {
    GameManager* hub = GameManager::instance();
    if (BaseSceneGameplay* driver = hub != nullptr ? hub->current_scene_gameplay.Get() : nullptr)
        driver->DepopulateZombies(&Object());
}

// Matches children by name and goes from parent to child, because moving a parent afterwards would
// carry the placed children away. A child without a namesake keeps its place under its parent, and
// the first of several namesakes is used.
void CharacterDamage::CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst) {
    dst.SetPosition(src.Position());
    dst.SetRotation(src.Rotation());
    for (engine::Transform* child : dst.Children())
        for (const engine::Transform* source_child : src.Children())
            if (source_child->Object().Name() == child->Object().Name()) {
                CopyTransformsRecurse(*source_child, *child);
                break;
            }
}

void CharacterDamage::RagDollDie(engine::Rigidbody* hitBody, float /*bodyForce*/) {
    PlayDieSound();
    if (engine::BoxCollider* trigger = animTriger.Get()) trigger->SetEnabled(false);
    NPCDamageBrain* brain = Brain();
    if (brain != nullptr) brain->UnregisterNPC();
    // Only marks the body as dead; the next OnFrame sees the flag and makes it limp.
    ragdollActive = true;
    if (brain != nullptr) brain->StopForRagdoll();
    ApplyForce(hitBody);
    if (brain != nullptr && brain->IsScreamer()) Object().SendMessage("TerminateHerd");
    if (RemoveBody* timer = RemoveBodyComponent.Get()) {
        timer->SetEnabled(removeBody);
        timer->bodyStayTime = bodyStayTime;
    }
    Depopulate();
}

void CharacterDamage::ApplyForce(engine::Rigidbody* hitBody) { StartRoutine(ApplyForceCr(hitBody)); }

// The push comes from the stored hit: an explosion moves each body away from its source with its
// own random strength, any other hit moves just the body that was struck.
engine::Routine CharacterDamage::ApplyForceCr(engine::Ref<engine::Rigidbody> hitBody) {
    co_await engine::Seconds(0.02f);
    // A kinematic body takes no impulse: wait for the ragdoll switch and the physics step that frees the bodies.
    while (ragdollState && bodies.size() >= 2) co_await engine::NextFrame();
    co_await engine::Seconds(engine::GameTime().fixed_delta_time);
    if (explosionCheck) {
        for (const auto& body : bodies)
            if (body)
                body->AddForce(UnitFromTo(attackerPos2, body->GetTransform().Position()) * engine::Random::Range(2.5f, 4.5f),
                               engine::ForceMode::Impulse);
    } else if (hitBody) {
        // With attackForce at 5 and a unit direction, the impulse is 10. Without a struck body
        // there is no push.
        hitBody->AddForce(attackDir2 * attackForce * 2.0f, engine::ForceMode::Impulse);
    }
}

// Here ragdollState true means the bodies are held stiff, and ragdollActive means the NPC should
// be limp. Work is done just when the two call for a change, so each switch runs once. Fewer than
// two bodies make no ragdoll.
void CharacterDamage::OnFrame() {
    if (bodies.size() < 2) return;
    if (!ragdollActive && !ragdollState)
        Stiffen();
    else if (ragdollActive && ragdollState)
        MakeLimp();
}

// Alive: the animation drives the body.
void CharacterDamage::Stiffen() {
    SetBodiesKinematic(bodies, true);
    if (!first && bodies.front()) {
        first = true;
        // Set once and not undone by MakeLimp, so the first body keeps this damping when it falls.
        bodies.front()->settings.linear_damping = 3.0f;
    }
    if (NPCDamageBrain* brain = Brain()) brain->SetAnimationEnabled(true);
    if (engine::Transform* gun = gunObj.Get()) gun->Object().SetActive(true);
    // The dropped gun goes when the held one is shown again, or there would be two.
    if (gunInst) Object().GetWorld().Destroy(gunInst.Get());
    ragdollState = true;
}

// Dead: the bodies fall on their joints.
void CharacterDamage::MakeLimp() {
    if (NPCDamageBrain* brain = Brain()) {
        // Animation stops before the bodies are freed, as otherwise both would move the same
        // limbs.
        brain->SetAnimationEnabled(false);
        const auto colliders = brain->BodyColliders();
        const auto capsule = PlayerCapsule();
        const bool player_active = capsule && capsule->Object().ActiveInHierarchy();
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (!colliders[i]) continue;
            // Starting at i + 1 takes each pair once, so 4 colliders give 6 pairs. Limbs that
            // overlap at the joints would otherwise push each other apart.
            for (size_t j = i + 1; j < colliders.size(); ++j)
                if (colliders[j] && colliders[j] != colliders[i])
                    engine::Physics::IgnoreCollision(*colliders[i], *colliders[j]);
            if (player_active) engine::Physics::IgnoreCollision(*colliders[i], *capsule);
        }
    }
    SetBodiesKinematic(bodies, false);
    StartRoutine(JoinLimbs());
    DropGun();
    ragdollState = false;
}

// The limbs' joints are made once the bodies are dynamic in the world, a physics step on.
engine::Routine CharacterDamage::JoinLimbs() {
    co_await engine::Seconds(engine::GameTime().fixed_delta_time);
    for (const auto& joint : Object().GetComponentsInChildren<engine::BodyJoint>(true))
        if (!joint->IsJoined()) {
            // Switching the joint off and on makes it try again to join; joints that already hold
            // are not disturbed.
            joint->SetEnabled(false);
            joint->SetEnabled(true);
        }
}

void CharacterDamage::DropGun() {
    engine::Transform* gun = gunObj.Get();
    if (gun == nullptr) return;
    // The held gun is hidden even when there is no gunItem to drop in its place.
    gun->Object().SetActive(false);
    if (!gunItem) return;
    const engine::Vector3 position = gun->Position() + GetTransform().Forward() * 0.35f;
    const engine::Quaternion rotation = gun->Rotation() * engine::Euler(0.0f, 180.0f, 180.0f);
    gunInst = engine::Instantiate(Object().GetWorld(), *gunItem, position, rotation);
    // A gunStayTime of zero or less starts no removal, so the dropped gun stays.
    if (!gunInst || gunStayTime <= 0.0f) return;
    // The routine is started on the pickup, so the countdown belongs to the gun and not to the
    // dead NPC.
    if (auto pickup = gunInst->GetComponent<WeaponPickup>()) pickup->StartRoutine(pickup->DestroyWeapon(gunStayTime));
}

}  // namespace kestro
