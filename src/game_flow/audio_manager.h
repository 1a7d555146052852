#pragma once
// The global sound service on the hub's object: interface and one-off clips on
// one shared source, radio messages on their own, the main-menu theme, the
// interaction sounds, the two mixer snapshots, source fades in 0.1 s steps and
// the listener fade-in after a scene load.
#include <string>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}

namespace kestro {

enum class InteractionSound { WoodDrawer = 0, MetalDrawer = 1, Shelf = 2, Box = 3 };

class AudioManager : public engine::Component {
    KESTRO_COMPONENT(AudioManager, engine::Component)

public:
    using Clip = engine::AssetRef<engine::AudioClipAsset>;

    engine::Ref<engine::AudioSource> asource;
    engine::Ref<engine::AudioSource> audioSourceRadio;
    Clip ammo_pickup;
    Clip weapon_pickup;
    Clip food_pickup;
    Clip drink_pickup;
    Clip puzzle_pickup;
    Clip ammo_use;
    Clip weapon_use;
    Clip food_use;
    Clip drink_use;
    Clip puzzle_use;
    Clip weapon_carry_err;
    Clip not_allowed;
    Clip nightVision;
    std::vector<Clip> interactionSoundClips;
    bool MainThemeIsPlaying = false;  // also while the theme fades out
    Clip main_theme;
    float _master_vol = 0.0f;
    std::string _mixerGroup;             // a mixer group name
    std::string snapshotWithEffect;      // mixer snapshot names
    std::string snapshotWithoutEffect;

    void OnStart() override;

    void PlayClip(const Clip& clip, bool looped);
    void PlayInteractionSound(InteractionSound sound, bool loop);
    void StopClip(const Clip& clip);
    void PlayRadioMessage(const Clip& radioClip);
    void PlayMainTheme();
    void StopMainTheme();
    void NightVisionSfx();
    void ApplyEffect();
    void RemoveEffect();
    void FaderIn();
    void SetAllAudioSourcesMixerGroup(const std::string& mixerGroup);

    // Timed sequences the caller starts (and may wait for). They work on any
    // source and keep no state here.
    static engine::Routine FadeIn(engine::Ref<engine::AudioSource> audioSource, float duration, float targetVolume);
    static engine::Routine FadeOut(engine::Ref<engine::AudioSource> audioSource, float duration);

private:
    engine::Routine StopMainThemeCr();
    engine::Routine FaderInCr();
    void TransitionTo(const std::string& snapshot, const char* missing_message);
};

}  // namespace kestro
