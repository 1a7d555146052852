#pragma once
// A repeating trigger: each time the player walks in, the hub's audio plays a clip once.
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class TriggerSfx : public engine::Component {
    KESTRO_COMPONENT(TriggerSfx, engine::Component)

public:
    engine::AssetRef<engine::AudioClipAsset> _audioClip;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro
