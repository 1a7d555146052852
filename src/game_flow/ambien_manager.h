#pragma once
// The levels' ambience music on its own source. The first manager lives across
// scene loads; later scenes' copies remove themselves, so the music plays on
// through loads and levels cross-fade to a new clip when they ask for one.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}

namespace kestro {

class AmbienManager : public engine::Component {
    KESTRO_COMPONENT(AmbienManager, engine::Component)

public:
    static AmbienManager* instance();

    engine::Ref<engine::AudioSource> audioSourceAmbient;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> ambientMusic;  // element 0 plays first

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ChangeToNewAmbient(engine::AssetRef<engine::AudioClipAsset> newMusic, float vol);
    void FadeAudio(float targetVolume);
    void AmbientMute(bool isMute);

    // Moves a source's volume to `targetVolume` over `duration` s, frame by frame;
    // a source faded to 0 is paused, not stopped. Level endings run it on their own sources.
    static engine::Routine FadeAudioSource(engine::Ref<engine::AudioSource> audioSource, float targetVolume,
                                           float duration);

private:
    static engine::Ref<AmbienManager> _instance;

    engine::Routine CrossFade(engine::AssetRef<engine::AudioClipAsset> newMusic, float vol);
};

}  // namespace kestro
