#pragma once
// The night-vision goggles lying in a level: used once, they leave the scene
// and show their picture on the HUD.
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "levels/puzzle_system.h"

namespace kestro {

class PickupNightVision : public PuzzleSystem {
    KESTRO_COMPONENT(PickupNightVision, PuzzleSystem)

public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::SceneObject> sign;
    engine::AssetRef<engine::Asset> itemIndicatorImage;

    void OnStart() override;
    void Action() override;
};

}  // namespace kestro
