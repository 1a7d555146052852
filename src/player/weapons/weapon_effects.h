#pragma once
// Impacts of shots and blows: the hit collider's surface tag picks the impact
// object shown at the hit and the sounds played there.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace kestro {

class WeaponEffects : public engine::Component {
    KESTRO_COMPONENT(WeaponEffects, engine::Component)

public:
    using Sounds = std::vector<engine::AssetRef<engine::AudioClipAsset>>;

    engine::Ref<engine::SceneObject> dirtImpact;
    engine::Ref<engine::SceneObject> metalImpact;
    engine::Ref<engine::SceneObject> woodImpact;
    engine::Ref<engine::SceneObject> waterImpact;
    engine::Ref<engine::SceneObject> glassImpact;
    engine::Ref<engine::SceneObject> fleshImpact;
    engine::Ref<engine::SceneObject> stoneImpact;
    Sounds defaultImpactSounds;
    Sounds metalImpactSounds;
    Sounds woodImpactSounds;
    Sounds waterImpactSounds;
    Sounds glassImpactSounds;
    Sounds fleshImpactSounds;
    Sounds stoneImpactSounds;
    Sounds defaultImpactSoundsMelee;
    Sounds metalImpactSoundsMelee;
    Sounds woodImpactSoundsMelee;
    Sounds fleshImpactSoundsMelee;
    Sounds stoneImpactSoundsMelee;

    // What a surface shows: the impact object (none for an unknown surface) and its sounds.
    struct Impact {
        engine::Ref<engine::SceneObject> object;
        const Sounds* sounds = nullptr;
    };

    void OnStart() override;

    Impact ImpactFor(std::string_view tag, bool meleeAttack) const;
    // False when there is no collider to show an impact on.
    bool ImpactEffects(const engine::Ref<engine::Collider>& hitcol, const engine::Vector3& hitPoint, bool NpcAttack,
                       bool meleeAttack, const engine::Vector3& rayNormal);
};

}  // namespace kestro
