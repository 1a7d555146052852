/*
 * Takes a hit on one body part and passes it to the health on the brain's object, after filling in
 * this part's rigidbody and push force. The dealer picks the path: a player's hit is spent on
 * armour or scaled by the part, while another's goes through with its amount unchanged. Hit points
 * are compared before and after a player's hit, and a drop to zero or below leads to the head-shot
 * credit. The same brain reference also decides which body parts stop colliding with each other.
 */
#include "enemies/location_damage.h"

#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/ui/image.h"
#include "enemies/ai.h"
#include "enemies/character_damage.h"
#include "game_flow/game_manager.h"
#include "game_flow/score_manager.h"
#include "player/fps_player.h"

namespace kestro {

KESTRO_REGISTER(LocationDamage)

namespace {

constexpr float kHeadShotRange = 15.0f;
constexpr const char* kNoBrain =
    "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, please "
    "set reference in inspector.";

}  // namespace

void LocationDamage::Describe(engine::Describer<LocationDamage>& d) {
    d.Field("AIComponent", &LocationDamage::AIComponent)
        .Field("damageMultiplier", &LocationDamage::damageMultiplier)
        .Field("damageForce", &LocationDamage::damageForce)
        .Field("headShot", &LocationDamage::headShot)
        .Field("headShotState", &LocationDamage::headShotState)
        .Field("sloMoKillChance", &LocationDamage::sloMoKillChance)
        .Field("sloMoTime", &LocationDamage::sloMoTime)
        .Field("myTransform", &LocationDamage::myTransform)
        .Field("thisRigidBody", &LocationDamage::thisRigidBody)
        .Field("hasArmor", &LocationDamage::hasArmor)
        .Field("armor", &LocationDamage::armor)
        .Field("hasConstantDamageOnHit", &LocationDamage::hasConstantDamageOnHit)
        .Field("constantDamageOnHit", &LocationDamage::constantDamageOnHit)
        .Field("animationClip_Location", &LocationDamage::animationClip_Location);
}

void LocationDamage::OnEnable() {
    myTransform = GetTransform();
    // Clearing the flag here lets a part that is enabled again earn a new head-shot credit.
    headShotState = false;
    thisRigidBody = GetComponent<engine::Rigidbody>();
}

engine::Ref<CharacterDamage> LocationDamage::Health() const {
    const AI* brain = AIComponent.Get();
    return brain != nullptr ? brain->GetComponent<CharacterDamage>() : nullptr;
}

bool LocationDamage::BrainEnabled() const {
    const AI* brain = AIComponent.Get();
    return brain != nullptr && brain->Enabled();
}

// Living NPCs pass through ragdolls.
void LocationDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (!BrainEnabled() || !collision.object || !collision.collider) return;
    const auto other = collision.object->GetComponent<LocationDamage>();
    // The other part must have a brain that is present but disabled; a part with no brain
    // reference keeps colliding.
    if (!other || !other->AIComponent || other->BrainEnabled()) return;
    if (auto own = GetComponent<engine::Collider>()) engine::Physics::IgnoreCollision(*own, *collision.collider);
}

void LocationDamage::ApplyDamage(float damage, const HitSource& source) {
    const auto health = Health();
    if (!health) {
        engine::Log::Info(kNoBrain);
        // Each failed hit is logged, but the scene data report is made once per part.
        if (!reported_no_brain_) engine::ReportSceneData(*this, "no brain (AIComponent) with a health to pass hits to");
        reported_no_brain_ = true;
        return;
    }
    // The source is const, so the part works on a copy; any hitBody or bodyForce the caller set is
    // replaced.
    HitSource hit = source;
    hit.hitBody = thisRigidBody;
    hit.bodyForce = damageForce;
    if (!source.isPlayer) {
        // NPC and hazard hits ignore the part's multiplier.
        hit.animationClipLocationHit = {};
        health->ApplyDamage(damage, hit);
    } else if (hasArmor) {
        // Armour absorbs the whole hit, whatever its damage. The flag is cleared even when the
        // piece is already gone, so the next player hit reaches the health.
        if (ArmorBase* piece = armor.Get()) piece->DestroyArmor();
        hasArmor = false;
    } else {
        // With a multiplier of 3, a hit of 20 becomes 60; with a constant of 50 it is 50 whatever
        // the weapon dealt.
        const float amount = hasConstantDamageOnHit ? constantDamageOnHit : damageMultiplier * damage;
        hit.animationClipLocationHit = animationClip_Location;
        // Must be read before the call, which changes the hit points: going from 10 to -5 counts
        // as the kill, while a later shot starts at -5 and does not.
        const bool was_alive = health->hitPoints > 0.0f;
        health->ApplyDamage(amount, hit);
        // Only the killing hit scores; shots into a corpse do not.
        if (was_alive && health->hitPoints <= 0.0f) CreditHeadShot(source);
    }
    if (hasConstantDamageOnHit)
        if (auto renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void LocationDamage::CreditHeadShot(const HitSource& source) {
    // The clip doubles as the mark of a head part. The state flag allows one credit per enabling.
    if (!headShot || headShotState || source.isExplosion) return;
    // A distance of exactly 15 is already too far.
    if (glm::distance(GetTransform().Position(), source.attackerPosition) >= kHeadShotRange) return;
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) {
        hub->limitMaxPayneMode += 1;
        if (engine::Image* meter = hub->limitMaxPayneModeImage.Get()) meter->SetFillAmount(meter->FillAmount() + 0.33f);
    }
    if (auto* audio = Object().GetWorld().GetService<engine::AudioService>()) {
        engine::AudioSourceSettings settings;
        settings.volume = 0.6f;
        settings.spatial_blend = 0.0f;
        audio->PlayClipAtPoint(headShot, GetTransform().Position(), settings);
    }
    if (engine::Random::Value() <= sloMoKillChance)
        if (FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr) player->ActivateBulletTime(sloMoTime);
    headShotState = true;
    // The death already counted the kill.
    if (ScoreManager* score = hub != nullptr ? hub->scoreManager.Get() : nullptr) score->headShotAmounts += 1;
}

}  // namespace kestro
