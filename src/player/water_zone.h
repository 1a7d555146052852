#pragma once
// A body of water: a trigger box whose top is the surface. The player inside it
// swims; when his view goes under, the zone hides the weapon, switches night
// vision and the underwater filters, colours, fog and sounds, and puts them
// back when the view comes up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystemComponent;
}

namespace kestro {

class FPSRigidBodyWalker;

class WaterZone : public engine::Component {
    KESTRO_COMPONENT(WaterZone, engine::Component)

public:
    engine::Ref<engine::SceneObject> fpsWeapon;
    engine::Ref<engine::Component> glowFilter;
    engine::Ref<engine::Component> mainColorGrading;
    engine::Ref<engine::Component> weaponColorGrading;
    engine::Ref<engine::Component> waterCameraFilter;
    engine::Color underwaterBackground{0.02f, 0.08f, 0.1f, 1.0f};
    engine::Color underwaterFogColor{0.03f, 0.12f, 0.14f, 1.0f};
    float underwaterFogEnd = 8.0f;
    engine::Ref<engine::AudioSource> underwaterSound;
    std::vector<engine::Ref<engine::AudioSource>> aboveWaterSounds;
    engine::Ref<engine::ParticleSystemComponent> underwaterParticles;
    bool viewUnderWater = false;

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnFrame() override;

    // The world height of the surface: the top of the zone's box.
    float Surface() const;

private:
    void Dive();
    void Emerge();

    engine::Ref<FPSRigidBodyWalker> swimmer_;
    engine::Color saved_background_{0.0f};
    bool saved_fog_ = false;
    engine::Color saved_fog_color_{0.0f};
    float saved_fog_end_ = 0.0f;
    engine::Color saved_ambient_{0.0f};
};

}  // namespace kestro
