/*
 * Turns a hit or a shot into what is seen and heard: a collider's tag selects an impact object and
 * a sound list, one sound from the list is played at the hit, and ranged hits may leave a mark.
 * Impact and tracer objects are shared, so each new use moves the same object instead of creating
 * another. Marks are the exception: they are copies of a template, kept in a ring that grows up to
 * the configured maximum and is then reused. Tracers take a separate path that depends on the
 * player's view and on whether the player is holding breath.
 */
#include "player/weapons/weapon_effects.h"

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system_component.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"

namespace kestro {
namespace {

// With a floor at height 0 and a normal pointing straight up, the mark sits at height 0.004.
constexpr float kMarkLift = 0.004f;  // off the surface, so the mark does not flicker into it

}  // namespace

// The pose is set before the object is activated, so an effect that was hidden does not appear at
// its previous place first.
void PlayEffectAt(engine::SceneObject& effect, const engine::Vector3& position, const engine::Quaternion& rotation) {
    effect.GetTransform().SetPositionAndRotation(position, rotation);
    effect.SetActive(true);
    for (const auto& particles : effect.GetComponentsInChildren<engine::ParticleSystemComponent>()) particles->Play();
}

KESTRO_REGISTER(WeaponEffects)

void WeaponEffects::Describe(engine::Describer<WeaponEffects>& d) {
    // Water and glass have no melee list because ImpactFor gives them the same sounds for shots
    // and blows. The mark ring's own state, marks_ and next_mark_, is not described here.
    d.Field("dirtImpact", &WeaponEffects::dirtImpact)
        .Field("metalImpact", &WeaponEffects::metalImpact)
        .Field("woodImpact", &WeaponEffects::woodImpact)
        .Field("waterImpact", &WeaponEffects::waterImpact)
        .Field("glassImpact", &WeaponEffects::glassImpact)
        .Field("fleshImpact", &WeaponEffects::fleshImpact)
        .Field("stoneImpact", &WeaponEffects::stoneImpact)
        .Field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds)
        .Field("metalImpactSounds", &WeaponEffects::metalImpactSounds)
        .Field("woodImpactSounds", &WeaponEffects::woodImpactSounds)
        .Field("waterImpactSounds", &WeaponEffects::waterImpactSounds)
        .Field("glassImpactSounds", &WeaponEffects::glassImpactSounds)
        .Field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds)
        .Field("stoneImpactSounds", &WeaponEffects::stoneImpactSounds)
        .Field("defaultImpactSoundsMelee", &WeaponEffects::defaultImpactSoundsMelee)
        .Field("metalImpactSoundsMelee", &WeaponEffects::metalImpactSoundsMelee)
        .Field("woodImpactSoundsMelee", &WeaponEffects::woodImpactSoundsMelee)
        .Field("fleshImpactSoundsMelee", &WeaponEffects::fleshImpactSoundsMelee)
        .Field("stoneImpactSoundsMelee", &WeaponEffects::stoneImpactSoundsMelee)
        .Field("npcTracerParticles", &WeaponEffects::npcTracerParticles)
        .Field("bubbleParticles", &WeaponEffects::bubbleParticles)
        .Field("bulletMark", &WeaponEffects::bulletMark)
        .Field("maxBulletMarks", &WeaponEffects::maxBulletMarks);
}

void WeaponEffects::OnStart() {
    // The flesh impact's detail follows the quality level the hub chose.
    GameManager* hub = GameManager::instance();
    if (hub == nullptr || !hub->fleshImpactQualty || !fleshImpact) return;
    // As a child of fleshImpact, the detail moves with it, and PlayEffectAt reaches its particles
    // through the child search.
    engine::Ref<engine::SceneObject> detail =
        Object().GetWorld().Instantiate(*hub->fleshImpactQualty, &fleshImpact->GetTransform());
    if (detail) detail->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
}

// The returned sounds pointer is never null, but it points into this component's own lists, so it
// must not outlive the component. The list itself may be empty.
WeaponEffects::Impact WeaponEffects::ImpactFor(std::string_view tag, bool meleeAttack) const {
    const auto pick = [meleeAttack](const Sounds& ranged, const Sounds& melee) { return meleeAttack ? &melee : &ranged; };
    if (tag == "Water") return {waterImpact, &waterImpactSounds};
    if (tag == "Flesh") return {fleshImpact, pick(fleshImpactSounds, fleshImpactSoundsMelee)};
    if (tag == "Glass") return {glassImpact, &glassImpactSounds};
    if (tag == "Stone") return {stoneImpact, pick(stoneImpactSounds, stoneImpactSoundsMelee)};
    if (tag == "Dirt") return {dirtImpact, pick(defaultImpactSounds, defaultImpactSoundsMelee)};
    if (tag == "Metal") return {metalImpact, pick(metalImpactSounds, metalImpactSoundsMelee)};
    if (tag == "Wood") return {woodImpact, pick(woodImpactSounds, woodImpactSoundsMelee)};
    // An unknown tag still gets the default sounds, only without an impact object. Dirt shares
    // these sounds but has its own object.
    return {{}, pick(defaultImpactSounds, defaultImpactSoundsMelee)};
}

// True means there was a collider, not that something was shown or heard: the object, the mark and
// the sound can each be absent.
bool WeaponEffects::ImpactEffects(const engine::Ref<engine::Collider>& hitcol, const engine::Vector3& hitPoint,
                                  bool /*NpcAttack*/, bool meleeAttack, const engine::Vector3& rayNormal) {
    if (!hitcol) return false;
    const std::string_view tag = hitcol->Object().Tag();
    const Impact impact = ImpactFor(tag, meleeAttack);
    if (engine::SceneObject* shown = impact.object.Get()) PlayEffectAt(*shown, hitPoint, engine::LookRotation(rayNormal));
    if (!meleeAttack && LeavesMark(tag)) LeaveMark(*hitcol, hitPoint, rayNormal);
    // Pick needs at least one clip to choose from, so an empty list means a silent hit.
    if (!impact.sounds->empty())
        if (auto* audio = Object().GetWorld().GetService<engine::AudioService>())
            audio->PlayClipAtPoint(engine::Random::Pick(*impact.sounds), hitPoint);
    return true;
}

// Water and flesh take no marks, nor what is picked up or asks for none.
bool WeaponEffects::LeavesMark(std::string_view tag) {
    return tag != "Water" && tag != "Flesh" && tag != "PickUp" && tag != "NoHitMark";
}

void WeaponEffects::LeaveMark(engine::Collider& hitcol, const engine::Vector3& hitPoint,
                              const engine::Vector3& rayNormal) {
    if (!bulletMark || maxBulletMarks <= 0) return;
    // A mark rides on what moves; on still geometry it stays a root, away from scaled parents.
    engine::SceneObject& target = hitcol.Object();
    // The rigidbody may sit higher up, but the mark is attached to the object that was hit, so it
    // follows that part's own movement.
    engine::Transform* parent = target.GetComponentInParent<engine::Rigidbody>() ? &target.GetTransform() : nullptr;
    const size_t slot = next_mark_;
    // With a maximum of 3 the slots run 0, 1, 2, 0, so the fourth mark takes over the first one's
    // object. The check above keeps the divisor positive.
    next_mark_ = (next_mark_ + 1) % static_cast<size_t>(maxBulletMarks);
    // The ring grows only as marks are first needed.
    if (slot >= marks_.size()) marks_.resize(slot + 1);
    engine::Ref<engine::SceneObject>& mark = marks_[slot];
    if (!mark) mark = Object().GetWorld().Instantiate(*bulletMark);
    if (!mark) return;
    // The mark may still hang on what it hit last time. It is detached first, posed as a root and
    // only then given its new parent, so the old parent has no part in the pose.
    mark->GetTransform().SetParent(nullptr);
    mark->GetTransform().SetPositionAndRotation(hitPoint + rayNormal * kMarkLift, engine::LookRotation(rayNormal));
    mark->GetTransform().SetParent(parent);
    mark->SetActive(true);
}

void WeaponEffects::BulletTracers(const engine::Vector3& direction, const engine::Vector3& position, float tracerDist,
                                  float tracerDistSwim, bool isPlayer) {
    GameManager* hub = GameManager::instance();
    const FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    const SmoothMouseLook* look = player != nullptr ? player->MouseLookComponent.Get() : nullptr;
    // Without a hub, player or look component the view is unknown, and the player's own shot shows
    // nothing. Shots by others carry on with the null checks below.
    if (isPlayer && (look == nullptr || !look->thirdPerson)) return;
    const FPSRigidBodyWalker* walker = player != nullptr ? player->FPSWalkerComponent.Get() : nullptr;
    // Particles leave along their own forward.
    const engine::Quaternion along = engine::LookRotation(direction);
    // The player's breath decides for every shooter, so an NPC's shot also shows bubbles while the
    // player holds breath. If bubbleParticles is unset, nothing shows; there is no fallback to the
    // tracer.
    if (walker != nullptr && walker->holdingBreath) {
        if (bubbleParticles) PlayEffectAt(*bubbleParticles, position - direction * tracerDistSwim, along);
    } else if (npcTracerParticles) {
        // For a unit direction along z from the origin, a tracerDist of 2 puts the tracer at z =
        // 2, while a tracerDistSwim of 1 puts the bubbles at z = -1.
        PlayEffectAt(*npcTracerParticles, position + direction * tracerDist, along);
    }
}

}  // namespace kestro
