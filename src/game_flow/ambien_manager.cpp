/*
 * Keeps one ambience player alive and fades its single audio source between clips. OnCreate
 * settles which manager is the instance, and OnStart and OnDestroy check against it so that a
 * duplicate does nothing to the music or the pointer. The fades are routines that span many
 * frames, so they look the source up again after waiting.
 */
#include "game_flow/ambien_manager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game_flow/audio_manager.h"
#include "game_flow/helpers.h"

namespace kestro {

KESTRO_REGISTER(AmbienManager)

engine::Ref<AmbienManager> AmbienManager::_instance;

void AmbienManager::Describe(engine::Describer<AmbienManager>& d) {
    d.Field("audioSourceAmbient", &AmbienManager::audioSourceAmbient)
        .Field("ambientMusic", &AmbienManager::ambientMusic)
        .Method("FadeAudio", &AmbienManager::FadeAudio)
        .Method("AmbientMute", &AmbienManager::AmbientMute);
}

AmbienManager* AmbienManager::instance() { return _instance.Get(); }

void AmbienManager::OnCreate() {
    // A duplicate must leave before KeepAcrossLoads, or it would outlive its scene too.
    if (_instance) {
        engine::Destroy(&Object());
        return;
    }
    _instance = engine::Ref<AmbienManager>(this);
    Object().GetWorld().KeepAcrossLoads(Object());
}

void AmbienManager::OnStart() {
    if (_instance.Get() != this) return;
    engine::AudioSource* source = audioSourceAmbient.Get();
    if (source == nullptr || ambientMusic.empty()) return;
    source->clip = ambientMusic.front();
    source->Play();
}

void AmbienManager::OnDestroy() {
    // A duplicate is destroyed while the first manager lives on, so only the instance itself may
    // clear the pointer.
    if (_instance.Get() == this) _instance.Reset();
}

void AmbienManager::ChangeToNewAmbient(engine::AssetRef<engine::AudioClipAsset> newMusic, float vol) {
    StartRoutine(CrossFade(std::move(newMusic), vol));
}

engine::Routine AmbienManager::CrossFade(engine::AssetRef<engine::AudioClipAsset> newMusic, float vol) {
    co_await AudioManager::FadeOut(audioSourceAmbient, 2.0f);
    // Checked after the fade because the scene may have changed during those two seconds.
    // Returning here leaves the source stopped and silent.
    const auto* scenes = Object().GetWorld().GetService<engine::SceneManager>();
    // The splash and the main menu keep no ambience.
    if (scenes == nullptr || scenes->ActiveSceneIndex() < Helpers::LEVEL_ZERO) co_return;
    engine::AudioSource* source = audioSourceAmbient.Get();
    if (source == nullptr) co_return;
    source->clip = std::move(newMusic);
    source->Play();
    co_await AudioManager::FadeIn(audioSourceAmbient, 2.0f, vol);
}

void AmbienManager::FadeAudio(float targetVolume) {
    StartRoutine(FadeAudioSource(audioSourceAmbient, targetVolume, 1.0f));
}

void AmbienManager::AmbientMute(bool isMute) {
    if (engine::AudioSource* source = audioSourceAmbient.Get()) source->settings.mute = isMute;
}

engine::Routine AmbienManager::FadeAudioSource(engine::Ref<engine::AudioSource> audioSource, float targetVolume,
                                               float duration) {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) co_return;
    const float start = source->Volume();
    // A source left paused by an earlier fade to 0 has to run again before a rising volume can be
    // heard.
    if (targetVolume > 0.0f && !source->IsPlaying()) source->Play();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::GameTime().delta_time;
        // The clamp keeps a long last frame from overshooting. From 0.2 to 0.8 over 1 s, half a
        // second gives 0.2 + 0.6 x 0.5 = 0.5.
        const float fraction = std::clamp(elapsed / duration, 0.0f, 1.0f);
        source->SetVolume(start + (targetVolume - start) * fraction);
        co_await engine::NextFrame();
        // The source may have been destroyed during the wait, so the old pointer is not used
        // again.
        if ((source = audioSource.Get()) == nullptr) co_return;
    }
    // Also covers a duration of 0 or less, where the loop never runs and the volume jumps to the
    // target.
    source->SetVolume(targetVolume);
    if (targetVolume <= 0.0f) source->Pause();
}

}  // namespace kestro
