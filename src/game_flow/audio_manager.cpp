/*
 * Plays the game's music, interaction sounds and radio messages, and supplies the volume fades
 * used here and by the ambience. Music and interaction sounds share one source, so starting one
 * replaces the other, while radio messages have a second source and can overlap them.
 * MainThemeIsPlaying records that the theme is wanted, which lets a request made before start be
 * honoured in OnStart. Longer changes run as routines that wait between small volume steps.
 */
#include "game_flow/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game_flow/game_manager.h"
#include "game_flow/loading_screen_manager.h"

namespace kestro {

KESTRO_REGISTER(AudioManager)

void AudioManager::Describe(engine::Describer<AudioManager>& d) {
    d.Field("asource", &AudioManager::asource)
        .Field("audioSourceRadio", &AudioManager::audioSourceRadio)
        .Field("ammo_pickup", &AudioManager::ammo_pickup)
        .Field("weapon_pickup", &AudioManager::weapon_pickup)
        .Field("food_pickup", &AudioManager::food_pickup)
        .Field("drink_pickup", &AudioManager::drink_pickup)
        .Field("puzzle_pickup", &AudioManager::puzzle_pickup)
        .Field("ammo_use", &AudioManager::ammo_use)
        .Field("weapon_use", &AudioManager::weapon_use)
        .Field("food_use", &AudioManager::food_use)
        .Field("drink_use", &AudioManager::drink_use)
        .Field("puzzle_use", &AudioManager::puzzle_use)
        .Field("weapon_carry_err", &AudioManager::weapon_carry_err)
        .Field("not_allowed", &AudioManager::not_allowed)
        .Field("nightVision", &AudioManager::nightVision)
        .Field("interactionSoundClips", &AudioManager::interactionSoundClips)
        .Field("MainThemeIsPlaying", &AudioManager::MainThemeIsPlaying)
        .Field("main_theme", &AudioManager::main_theme)
        .Field("_master_vol", &AudioManager::_master_vol)
        .Field("_mixerGroup", &AudioManager::_mixerGroup)
        .Field("snapshotWithEffect", &AudioManager::snapshotWithEffect)
        .Field("snapshotWithoutEffect", &AudioManager::snapshotWithoutEffect)
        .Method("PlayMainTheme", &AudioManager::PlayMainTheme)
        .Method("StopMainTheme", &AudioManager::StopMainTheme)
        .Method("NightVisionSfx", &AudioManager::NightVisionSfx)
        .Method("ApplyEffect", &AudioManager::ApplyEffect)
        .Method("RemoveEffect", &AudioManager::RemoveEffect)
        .Method("FaderIn", &AudioManager::FaderIn)
        .Method("SetAllAudioSourcesMixerGroup", &AudioManager::SetAllAudioSourcesMixerGroup);
}

void AudioManager::OnStart() {
    if (!audioSourceRadio) {
        auto& radio = Object().AddComponent<engine::AudioSource>();
        radio.play_on_awake = false;
        audioSourceRadio = radio;
    }
    // Runs after the radio source is created, so that source gets the mixer group as well.
    SetAllAudioSourcesMixerGroup(_mixerGroup);
    // The flag may have been set before this component started. A source that is already playing
    // is left alone rather than restarted.
    if (engine::AudioSource* source = asource.Get(); MainThemeIsPlaying && source != nullptr && !source->IsPlaying())
        PlayClip(main_theme, true);
}

void AudioManager::PlayClip(const Clip& clip, bool looped) {
    engine::AudioSource* source = asource.Get();
    // A null clip leaves whatever is playing untouched.
    if (!clip) {
        engine::Log::Info("the hell u doin, man?? the audio clip is null");
        return;
    }
    if (source == nullptr) return;
    source->clip = clip;
    source->settings.loop = looped;
    // FadeOut leaves the source at volume 0, so without this line the next clip would be silent.
    source->SetVolume(1.0f);
    source->Play();
}

void AudioManager::PlayInteractionSound(InteractionSound sound, bool loop) {
    const int index = static_cast<int>(sound);
    engine::AudioSource* source = asource.Get();
    // The range tests come first so that the vector is never indexed out of bounds. With five
    // clips, 0 to 4 pass, and an empty slot among them is refused too.
    if (index < 0 || index >= static_cast<int>(interactionSoundClips.size()) ||
        !interactionSoundClips[static_cast<size_t>(index)] || source == nullptr) {
        engine::Log::Warning("Invalid interaction sound specified.");
        return;
    }
    source->settings.loop = loop;
    source->clip = interactionSoundClips[static_cast<size_t>(index)];
    source->SetVolume(1.0f);
    source->Play();
}

void AudioManager::StopClip(const Clip& clip) {
    engine::AudioSource* source = asource.Get();
    // Acts only while the given clip is still the current one, so a late request to stop a
    // replaced sound does not cut off its successor.
    if (source == nullptr || !clip || source->clip != clip) return;
    source->Stop();
    source->settings.loop = false;
}

void AudioManager::PlayRadioMessage(const Clip& radioClip) {
    engine::AudioSource* radio = audioSourceRadio.Get();
    if (!radioClip) {
        engine::Log::Warning("No radio message clip assigned.");
        return;
    }
    if (radio == nullptr) return;
    // A new message takes the place of one still playing; there is no queue.
    radio->clip = radioClip;
    radio->settings.loop = false;
    radio->Play();
}

void AudioManager::PlayMainTheme() {
    // Repeated requests return here, so the theme is not restarted from its beginning.
    if (MainThemeIsPlaying) return;
    MainThemeIsPlaying = true;
    engine::AudioSource* source = asource.Get();
    // Asked for while the hub is being created: the theme starts when this component starts.
    if (source == nullptr || !source->IsActiveAndEnabled()) return;
    source->Stop();
    PlayClip(main_theme, true);
}

void AudioManager::StopMainTheme() { StartRoutine(StopMainThemeCr()); }

engine::Routine AudioManager::StopMainThemeCr() {
    co_await FadeOut(asource, 2.0f);
    // The flag stays set through the two-second fade, so PlayMainTheme has no effect until the
    // fade is over.
    MainThemeIsPlaying = false;
}

void AudioManager::NightVisionSfx() {
    // Played as a one-shot, without touching the source's clip or loop setting, so StopClip still
    // recognises the current clip.
    if (engine::AudioSource* source = asource.Get(); source != nullptr && nightVision)
        source->PlayOneShot(nightVision);
}

void AudioManager::ApplyEffect() { TransitionTo(snapshotWithEffect, "Snapshot with effect is not assigned."); }

void AudioManager::RemoveEffect() { TransitionTo(snapshotWithoutEffect, "Snapshot without effect is not assigned."); }

void AudioManager::TransitionTo(const std::string& snapshot, const char* missing_message) {
    // An unset snapshot is reported with the caller's own message and leaves the current mix as it
    // is.
    if (snapshot.empty()) {
        engine::Log::Error(missing_message);
        return;
    }
    engine::AudioService::Of(Object().GetWorld()).TransitionToSnapshot(snapshot, 0.5f);
}

void AudioManager::FaderIn() { StartRoutine(FaderInCr()); }

engine::Routine AudioManager::FaderInCr() {
    // Counted in whole steps so the twentieth lands on 1 exactly.
    for (int step = 1; step <= 20; ++step) {
        // This is the listener's volume, not one source's, so everything heard rises together.
        // Step 1 sets 0.05 whatever the volume was before, step 10 sets 0.5, and the twenty waits
        // of 0.05 s take about a second.
        engine::AudioListener::SetVolume(static_cast<float>(step) * 0.05f);
        co_await engine::Seconds(0.05f);
    }
    engine::AudioListener::SetVolume(1.0f);
    GameManager* hub = GameManager::instance();
    // The hub or its loading screen may be absent; the fade has then done its work and there is no
    // screen to hide.
    LoadingScreenManager* loading = hub != nullptr ? hub->loadScreenManager.Get() : nullptr;
    // A load begun within this second keeps its screen, or its sequence would die with it.
    if (loading != nullptr && !loading->already_loading_level) loading->Object().SetActive(false);
}

void AudioManager::SetAllAudioSourcesMixerGroup(const std::string& mixerGroup) {
    if (mixerGroup.empty()) {
        engine::Log::Warning("Mixer group is not assigned.");
        return;
    }
    // Covers sources across the world, not just this object's, and overwrites a group set on any
    // of them. Sources created later are not affected until this is called again.
    for (const auto& source : Object().GetWorld().FindObjectsOfType<engine::AudioSource>(true))
        source->settings.output_group = mixerGroup;
}

engine::Routine AudioManager::FadeIn(engine::Ref<engine::AudioSource> audioSource, float duration,
                                     float targetVolume) {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) co_return;
    // A source holds 0..1; a higher target would never be reached.
    targetVolume = std::clamp(targetVolume, 0.0f, 1.0f);
    source->SetVolume(0.0f);
    source->Play();
    if (duration > 0.0f) {
        // Volume added per 0.1 s tick: a target of 0.5 over 2 s gives 0.5 / 2 x 0.1 = 0.025, so
        // about 20 ticks.
        const float step = targetVolume / duration * 0.1f;
        // The source is looked up again on each pass because it may be destroyed during the wait.
        // A target of 0 skips the loop.
        while ((source = audioSource.Get()) != nullptr && source->Volume() < targetVolume) {
            source->SetVolume(std::min(source->Volume() + step, targetVolume));
            co_await engine::Seconds(0.1f);
        }
    }
    // With a duration of 0 or less the loop is skipped and this sets the target at once.
    if ((source = audioSource.Get()) != nullptr) source->SetVolume(targetVolume);
}

engine::Routine AudioManager::FadeOut(engine::Ref<engine::AudioSource> audioSource, float duration) {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) co_return;
    if (duration > 0.0f) {
        // Scaled to the starting volume, so a quiet source takes as long as a loud one: from 0.8
        // over 2 s the step is 0.04, from 0.4 it is 0.02, and both need about 20 ticks.
        const float step = source->Volume() / duration * 0.1f;
        while ((source = audioSource.Get()) != nullptr && source->Volume() > 0.0f) {
            // The lower bound stops rounding from pushing the volume below 0, and reaching 0 is
            // what ends the loop.
            source->SetVolume(std::max(source->Volume() - step, 0.0f));
            co_await engine::Seconds(0.1f);
        }
    }
    if ((source = audioSource.Get()) == nullptr) co_return;
    // The source ends stopped and at volume 0, so whoever plays it next has to raise the volume,
    // as PlayClip and FadeIn do.
    source->Stop();
    source->SetVolume(0.0f);
}

}  // namespace kestro
