#include "player/weapons/weapon_effects.h"

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particles/particle_system_component.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(WeaponEffects)

void WeaponEffects::Describe(engine::Describer<WeaponEffects>& d) {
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
        .Field("stoneImpactSoundsMelee", &WeaponEffects::stoneImpactSoundsMelee);
}

void WeaponEffects::OnStart() {
    // The flesh impact's detail follows the quality level the hub chose.
    GameManager* hub = GameManager::instance();
    if (hub == nullptr || !hub->fleshImpactQualty || !fleshImpact) return;
    engine::Ref<engine::SceneObject> detail =
        Object().GetWorld().Instantiate(*hub->fleshImpactQualty, &fleshImpact->GetTransform());
    if (detail) detail->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
}

WeaponEffects::Impact WeaponEffects::ImpactFor(std::string_view tag, bool meleeAttack) const {
    const auto pick = [meleeAttack](const Sounds& ranged, const Sounds& melee) { return meleeAttack ? &melee : &ranged; };
    if (tag == "Water") return {waterImpact, &waterImpactSounds};
    if (tag == "Flesh") return {fleshImpact, pick(fleshImpactSounds, fleshImpactSoundsMelee)};
    if (tag == "Glass") return {glassImpact, &glassImpactSounds};
    if (tag == "Stone") return {stoneImpact, pick(stoneImpactSounds, stoneImpactSoundsMelee)};
    if (tag == "Dirt") return {dirtImpact, pick(defaultImpactSounds, defaultImpactSoundsMelee)};
    if (tag == "Metal") return {metalImpact, pick(metalImpactSounds, metalImpactSoundsMelee)};
    if (tag == "Wood") return {woodImpact, pick(woodImpactSounds, woodImpactSoundsMelee)};
    return {{}, pick(defaultImpactSounds, defaultImpactSoundsMelee)};
}

bool WeaponEffects::ImpactEffects(const engine::Ref<engine::Collider>& hitcol, const engine::Vector3& hitPoint,
                                  bool /*NpcAttack*/, bool meleeAttack, const engine::Vector3& rayNormal) {
    if (!hitcol) return false;
    const Impact impact = ImpactFor(hitcol->Object().Tag(), meleeAttack);
    if (engine::SceneObject* shown = impact.object.Get()) {
        shown->GetTransform().SetPositionAndRotation(hitPoint, engine::LookRotation(rayNormal));
        shown->SetActive(true);
        for (const auto& particles : shown->GetComponentsInChildren<engine::ParticleSystemComponent>()) particles->Play();
    }
    if (!impact.sounds->empty())
        if (auto* audio = Object().GetWorld().GetService<engine::AudioService>())
            audio->PlayClipAtPoint(engine::Random::Pick(*impact.sounds), hitPoint);
    return true;
}

}  // namespace kestro
