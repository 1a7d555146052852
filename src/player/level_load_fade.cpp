/*
 * Applies the hub's picture settings at start and fades the overlay image on request.
 * FadeAndLoadLevel checks and colours the overlay, then starts Fade, which moves the alpha a step
 * each frame. The routine itself loads no level; a caller that wants one has to see to that.
 */
#include "player/level_load_fade.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/render/filters/brightness_contrast_saturation.h"
#include "engine/render/filters/chromatic_aberration.h"
#include "engine/ui/image.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(LevelLoadFade)

void LevelLoadFade::Describe(engine::Describer<LevelLoadFade>& d) {
    d.Field("LevelLoadFadeobj", &LevelLoadFade::LevelLoadFadeobj)
        .Field("isNotSetBrightnessContrast", &LevelLoadFade::isNotSetBrightnessContrast);
}

namespace {

constexpr int kFadeLayer = 14;

}  // namespace

void LevelLoadFade::OnStart() {
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    if (hub->hasChromatic)
        if (auto chromatic = GetComponent<engine::ChromaticAberration>()) chromatic->SetEnabled(true);
    if (isNotSetBrightnessContrast) return;
    auto& filter = Object().AddComponent<engine::BrightnessContrastSaturation>();
    // Below 0.5 none of the three settings is written and the new filter keeps its own defaults;
    // at 0.5 exactly, all three are.
    if (hub->birghtness < 0.5f) return;
    filter.settings.brightness = hub->birghtness;
    filter.settings.contrast = hub->contrast;
    filter.settings.saturation = 1.3f;
}

void LevelLoadFade::FadeAndLoadLevel(const engine::Color& color, float fadeLength, bool fadeIn) {
    engine::SceneObject* overlay = LevelLoadFadeobj.Get();
    // Fade uses the overlay without a check when fading in, so a missing one has to stop here.
    if (overlay == nullptr) return;
    overlay->SetLayer(kFadeLayer);
    if (auto image = overlay->GetComponent<engine::Image>()) image->color = color;
    StartRoutine(Fade(fadeLength, fadeIn));
}

engine::Routine LevelLoadFade::Fade(float fadeLength, bool fadeIn) {
    // The routine keeps its own reference, so a later change of LevelLoadFadeobj doesn't redirect
    // a fade under way.
    const engine::Ref<engine::SceneObject> overlay = LevelLoadFadeobj;
    // Only the overlay outlives a load; the picture filters on this object stay with the level.
    if (fadeIn) {
        overlay->GetTransform().SetParent(nullptr);
        Object().GetWorld().KeepAcrossLoads(*overlay);
    }
    float time = 0.0f;
    // A length of zero or less skips the loop, so the division below never meets a zero.
    while (time < fadeLength) {
        time += engine::GameTime().delta_time;
        // Half a second into a two-second fade, alpha is 0.75 when fading in and 0.25 when fading
        // out. The last step may overshoot: at 2.1 seconds fading in gives -0.05, which the clamp
        // turns into 0.
        const float alpha = engine::Clamp01(fadeIn ? (fadeLength - time) / fadeLength : time / fadeLength);
        // Checked anew each frame, because the overlay may have been destroyed during the wait.
        if (auto image = overlay ? overlay->GetComponent<engine::Image>() : nullptr) image->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
    if (fadeIn) {
        engine::Destroy(overlay);
    } else if (auto image = overlay ? overlay->GetComponent<engine::Image>() : nullptr) {
        image->SetAlpha(1.0f);  // also when asked to fade out over no time at all
    }
}

}  // namespace kestro
