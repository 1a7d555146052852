/*
 * Takes damage until the hit points are spent, then explodes: effect and sound, a sphere overlap
 * that deals push and damage by distance, and the end of the object. ApplyDamage and Detonate both
 * stop at the exploded flag. A chain of neighbouring explosives runs as nested calls through
 * Blast, and the flag is what ends it.
 */
#include "player/weapons/explosive_object.h"

#include <set>

#include "enemies/damage_receivers.h"
#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/weapons/weapon_effects.h"

namespace kestro {
namespace {

constexpr int kNpcLayer = 13;

}  // namespace

KESTRO_REGISTER(ExplosiveObject)

void ExplosiveObject::Describe(engine::Describer<ExplosiveObject>& d) {
    d.Field("hitPoints", &ExplosiveObject::hitPoints)
        .Field("radius", &ExplosiveObject::radius)
        .Field("damage", &ExplosiveObject::damage)
        .Field("force", &ExplosiveObject::force)
        .Field("byPlayer", &ExplosiveObject::byPlayer)
        .Field("explosionEffect", &ExplosiveObject::explosionEffect)
        .Field("explosionSound", &ExplosiveObject::explosionSound)
        .Field("exploded", &ExplosiveObject::exploded)
        .Method("ApplyDamage", &ExplosiveObject::ApplyDamage)
        .Method("Detonate", &ExplosiveObject::Detonate);
}

// Zero counts as spent: with 30 hit points, hits of 20 and 10 leave 0, and the second one
// detonates.
void ExplosiveObject::ApplyDamage(float amount) {
    if (exploded) return;
    hitPoints -= amount;
    if (hitPoints <= 0.0f) Detonate();
}

void ExplosiveObject::Detonate() {
    if (exploded) return;
    // Marked first: a blast that reaches another barrel may come back to this one.
    exploded = true;
    const engine::Vector3 center = GetTransform().Position();
    engine::World& world = Object().GetWorld();
    if (engine::SceneObject* effect = explosionEffect.Get()) PlayEffectAt(*effect, center, engine::kIdentityRotation);
    if (explosionSound)
        if (auto* audio = world.GetService<engine::AudioService>()) audio->PlayClipAtPoint(explosionSound, center);
    Object().SetActive(false);
    Blast(center);
    // Comes last because Blast still reads this object's fields and passes its transform to the
    // player.
    world.Destroy(&Object());
}

void ExplosiveObject::Blast(const engine::Vector3& center) {
    GameManager* hub = GameManager::instance();
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    std::set<const engine::Component*> reached;  // each receiver and body once, however many colliders it has
    bool hit_npc = false;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(center, radius)) {
        engine::SceneObject& target = collider->Object();
        const engine::Vector3 away = target.GetTransform().Position() - center;
        const float distance = glm::length(away);
        // Linear, and measured to the target's origin rather than its nearest surface: at radius 5
        // and distance 2 it is 0.6, so 150 damage becomes 90. A target whose collider reaches into
        // the sphere while its origin lies outside gets 0.
        const float falloff = 1.0f - engine::Clamp01(distance / radius);
        const float amount = damage * falloff;
        // Stands last in each condition below, so a component is marked only when it is about to
        // be handled.
        const auto first_time = [&reached](const engine::Component& c) { return reached.insert(&c).second; };

        // The push does not end the pass; the same collider goes on to the damage checks.
        if (auto body = target.GetComponentInParent<engine::Rigidbody>(); body && !body->is_kinematic && first_time(*body)) {
            // At the very centre there is no direction to divide out, so the push goes straight
            // up.
            const engine::Vector3 push = distance > 1e-4f ? away / distance : engine::kVectorUp;
            body->AddForce((push + engine::kVectorUp * 0.5f) * (force * falloff), engine::ForceMode::VelocityChange);
        }
        if (auto hurt = target.GetComponentInParent<FPSPlayer>(); hurt && first_time(*hurt)) {
            hurt->ApplyDamage(amount, &GetTransform(), false, false);
            continue;
        }
        if (target.Layer() == kNpcLayer) {
            if (auto health = target.GetComponentInParent<CharacterDamage>(); health && first_time(*health)) {
                HitSource source;
                source.direction = distance > 1e-4f ? away / distance : engine::kVectorUp;
                source.attackerPosition = center;
                source.isPlayer = byPlayer;
                source.isExplosion = true;
                source.bodyForce = force * falloff;
                health->ApplyDamage(amount, source);
                hit_npc = true;
            }
            // Anything on the NPC layer ends here, damaged or not, and is not tried as a prop.
            continue;
        }
        // Props are looked up on the collider's own object, not its parents. Another explosive may
        // detonate inside this call, before the loop goes on.
        if (auto breakable = target.GetComponent<BreakableObject>(); breakable && first_time(*breakable))
            breakable->ApplyDamage(amount);
        else if (auto other = target.GetComponent<ExplosiveObject>(); other && first_time(*other))
            other->ApplyDamage(amount);
    }
    // Reported once for the whole blast, however many NPCs it reached.
    if (hit_npc && byPlayer && player != nullptr) player->UpdateHitTime();
}

}  // namespace kestro
