/*
 * Takes the player from one scene to another behind a picture. StartLoadingLevelCr fades the sound
 * out and the picture in, ContinueLoad loads the scene and fades the picture out, and
 * FinishLoading releases the screen. The steps are joined by routines and fade callbacks, so each
 * path must lead on to the next. The already_loading_level flag is held from the first step to the
 * last and turns away other requests, while loaded_lastScene_successfully is lowered for the same
 * span.
 */
#include "game_flow/loading_screen_manager.h"

#include <exception>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_flow/audio_manager.h"
#include "game_flow/extension_method.h"
#include "game_flow/game_manager.h"
#include "game_flow/helpers.h"

namespace kestro {

KESTRO_REGISTER(LoadingScreenManager)

void LoadingScreenManager::Describe(engine::Describer<LoadingScreenManager>& d) {
    d.Field("loaded_lastScene_successfully", &LoadingScreenManager::loaded_lastScene_successfully)
        .Field("loadingDetails", &LoadingScreenManager::loadingDetails)
        .Field("_loadingCircle", &LoadingScreenManager::_loadingCircle)
        .Field("_conceptImageWhileLoading", &LoadingScreenManager::_conceptImageWhileLoading)
        .Field("_levelGuidanceBg", &LoadingScreenManager::_levelGuidanceBg)
        .Field("_levelGuidance", &LoadingScreenManager::_levelGuidance)
        .Field("already_loading_level", &LoadingScreenManager::already_loading_level)
        .Method("StartLoadingLevel", &LoadingScreenManager::StartLoadingLevel);
}

void LoadingScreenManager::OnCreate() {
    // Idle means raised: a level started without the loading screen (a development
    // start straight into a level) must still get its HUD.
    if (!already_loading_level) loaded_lastScene_successfully = true;
}

void LoadingScreenManager::OnDisable() {
    // Switching the screen off ends its sequences; a load left marked as running
    // would refuse every later one.
    already_loading_level = false;
}

void LoadingScreenManager::StartLoadingLevel(int level) { StartRoutine(StartLoadingLevelCr(level)); }

engine::Routine LoadingScreenManager::StartLoadingLevelCr(int level) {
    // Slow motion or a stopped clock left over from the level would stretch or stall every wait below.
    engine::GameTime().time_scale = 1.0f;
    // Started and not awaited, so the sound fades while the picture comes in.
    StartRoutine(VolumeFader());
    ShowConceptOf(level);
    co_await engine::NextFrame();
    // Tested after the one-frame wait, with no wait before the flag is set. Of two requests made
    // in the same frame, the first to resume goes on and the other ends here.
    if (already_loading_level) co_return;
    already_loading_level = true;
    loaded_lastScene_successfully = false;
    co_await engine::Seconds(0.05f);

    if (engine::Image* guidance_bg = _levelGuidanceBg.Get()) {
        guidance_bg->SetAlpha(0.0f);
        ExtensionMethod::CrossFadeAlphaWithCallBack(*guidance_bg, 0.5f, 1.0f, {});
    }
    // The load follows the picture's fade alone, so it starts once.
    engine::Image* concept_image = _conceptImageWhileLoading.Get();
    // Without an active picture there is no fade whose callback could start the load, so it is
    // started directly.
    if (concept_image == nullptr || !concept_image->Object().ActiveInHierarchy()) {
        StartRoutine(ContinueLoad(level));
        co_return;
    }
    concept_image->SetAlpha(0.0f);
    // The load begins when this fade reports its end, so the old scene is covered by then.
    ExtensionMethod::CrossFadeAlphaWithCallBack(*concept_image, 1.0f, 1.0f,
                                                [this, level] { StartRoutine(ContinueLoad(level)); });
}

engine::Routine LoadingScreenManager::VolumeFader() {
    // Counted in float from 1 whatever the volume was: ten steps of 0.1 over 0.5 s.
    float value = 1.0f;
    do {
        co_await engine::Seconds(0.05f);
        value -= 0.1f;
        engine::AudioListener::SetVolume(value);
    } while (value > 0.0f);
}

engine::Routine LoadingScreenManager::ContinueLoad(int level) {
    GameManager* hub = GameManager::instance();
    // The theme is stopped only on the way to a level; a load of the main menu leaves it playing.
    if (level != Helpers::LEVEL_MAIN_MENU && hub != nullptr)
        if (AudioManager* audio = hub->audioManager.Get()) audio->StopMainTheme();

    // Stays null if the load cannot be started. The sequence still runs to its end, since stopping
    // here would leave already_loading_level set and block later loads.
    engine::SceneLoadHandle status;
    try {
        auto* scenes = Object().GetWorld().GetService<engine::SceneManager>();
        if (scenes == nullptr) throw std::runtime_error("no scene manager");
        status = scenes->LoadSceneAsync(level);
    } catch (const std::exception& error) {
        engine::Log::Error("LoadingScreenManager: cannot load build index " + std::to_string(level) + ": " +
                           error.what());
    }
    while (status != nullptr && !status->is_done) {
        if (engine::Image* circle = _loadingCircle.Get()) {
            const float fill = circle->FillAmount();
            // Moves the circle part of the way to the reported progress, so it glides and does not
            // jump. From 0.1 towards 0.5 with a frame of 0.02 s it reaches 0.1 + 0.4 * 0.02 =
            // 0.108. The clamp keeps a frame longer than a second from overshooting.
            circle->SetFillAmount(fill + (status->progress - fill) * engine::Clamp01(engine::GameTime().delta_time));
        }
        co_await engine::NextFrame();
    }
    if (status != nullptr && !status->error.empty())
        engine::Log::Error("LoadingScreenManager: loading build index " + std::to_string(level) +
                           " failed: " + status->error);
    // Emptied for the next load, which starts from whatever fill it finds.
    if (engine::Image* circle = _loadingCircle.Get()) circle->SetFillAmount(0.0f);
    co_await engine::Seconds(6.0f);

    // Fetched again because the hub may have changed during the load and the waits.
    hub = GameManager::instance();
    if (hub != nullptr)
        if (AudioManager* audio = hub->audioManager.Get()) audio->FaderIn();
    bool fading = false;
    for (engine::Image* image : {_conceptImageWhileLoading.Get(), _levelGuidanceBg.Get()}) {
        if (image == nullptr || !image->Object().ActiveInHierarchy()) continue;
        // With both pictures active FinishLoading runs twice, which is why it only sets fixed
        // values.
        ExtensionMethod::CrossFadeAlphaWithCallBack(*image, 0.0f, 0.5f, [this, level] { FinishLoading(level); });
        fading = true;
    }
    // With nothing to fade no callback will come, so the screen is released here.
    if (!fading) FinishLoading(level);
}

void LoadingScreenManager::FinishLoading(int) {
    loaded_lastScene_successfully = true;
    if (engine::Text* guidance = _levelGuidance.Get()) guidance->text = " ";
    already_loading_level = false;
}

const char* LoadingScreenManager::DecideLevelArtBasedOnLevel(int level) const {
    return level == Helpers::LEVEL_ZERO ? "Assets/Graphics/ins.png" : nullptr;
}

void LoadingScreenManager::ShowConceptOf(int level) {
    engine::Image* concept_image = _conceptImageWhileLoading.Get();
    if (concept_image == nullptr) return;
    // The build index is used directly as the table index, so the rows must stand in build order.
    // A missing row costs only the picture; the load goes on.
    if (level < 0 || level >= static_cast<int>(loadingDetails.size())) {
        engine::Log::Warning("LoadingScreenManager: no concept picture for build index " + std::to_string(level) +
                             "; keeping the current one");
        return;
    }
    concept_image->sprite = loadingDetails[static_cast<size_t>(level)].loadingImage;
}

}  // namespace kestro
