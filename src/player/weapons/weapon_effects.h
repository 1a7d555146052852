#pragma once
// Impacts of shots and blows: the hit collider's surface tag picks the impact
// object shown at the hit and the sounds played there; shots leave bullet
// marks. Also the tracers of shots.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace kestro {

// Moves an effect object to the pose, shows it and plays its particles.
void PlayEffectAt(engine::SceneObject& effect, const engine::Vector3& position, const engine::Quaternion& rotation);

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
    engine::Ref<engine::SceneObject> npcTracerParticles;
    engine::Ref<engine::SceneObject> bubbleParticles;
    engine::Ref<engine::SceneObject> bulletMark;  // the template the marks copy
    int maxBulletMarks = 30;                       // the oldest mark moves to the newest hit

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
    // A shot's tracer; the player's own shots show one only in the third-person view.
    void BulletTracers(const engine::Vector3& direction, const engine::Vector3& position, float tracerDist,
                       float tracerDistSwim, bool isPlayer);
    static bool LeavesMark(std::string_view tag);

private:
    void LeaveMark(engine::Collider& hitcol, const engine::Vector3& hitPoint, const engine::Vector3& rayNormal);

    std::vector<engine::Ref<engine::SceneObject>> marks_;
    size_t next_mark_ = 0;
};

}  // namespace kestro
