/*
 * Fades one picture in or out by changing its alpha a little each frame. Init gives it the sprite
 * and keeps its object across scene loads; DoFadeOut ends by destroying that object, so it has to
 * be the last step.
 */
#include "game_flow/load_fade_helper.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace kestro {
namespace {

constexpr int kFadeLayer = 14;

}  // namespace

KESTRO_REGISTER(LoadFadeHelper)

void LoadFadeHelper::Describe(engine::Describer<LoadFadeHelper>& d) {
    d.Field("concept", &LoadFadeHelper::concept_)
        .Method("DoFadeIn", &LoadFadeHelper::DoFadeIn)
        .Method("DoFadeOut", &LoadFadeHelper::DoFadeOut);
}

void LoadFadeHelper::Init(const engine::AssetRef<engine::Asset>& fadeTexture) {
    // Checked before anything is changed, so a null sprite leaves the picture, the layer and the
    // object's lifetime as they were.
    if (fadeTexture == nullptr) {
        engine::Log::Error("the sprite you passed is not valid");
        return;
    }
    if (engine::Image* image = concept_.Get()) image->sprite = fadeTexture;
    Object().SetLayer(kFadeLayer);
    Object().GetWorld().KeepAcrossLoads(Object());
}

engine::Routine LoadFadeHelper::DoFadeIn(float fadeLength) {
    float elapsed = 0.0f;
    // A length of zero or less skips the loop, which also avoids dividing by zero, and leaves the
    // alpha unchanged.
    while (elapsed < fadeLength) {
        elapsed += engine::GameTime().delta_time;
        // Time is added first and the result clamped, so the last step lands on full alpha: at
        // 0.52 s of a 0.5 s fade, 1.04 becomes 1.
        if (engine::Image* image = concept_.Get()) image->SetAlpha(engine::Clamp01(elapsed / fadeLength));
        co_await engine::NextFrame();
    }
}

engine::Routine LoadFadeHelper::DoFadeOut(float fadeLength) {
    // Starts from full alpha even if a fade-in was cut short.
    if (engine::Image* image = concept_.Get()) image->SetAlpha(1.0f);
    float elapsed = 0.0f;
    while (elapsed < fadeLength) {
        elapsed += engine::GameTime().delta_time;
        if (engine::Image* image = concept_.Get()) image->SetAlpha(engine::Clamp01(1.0f - elapsed / fadeLength));
        co_await engine::NextFrame();
    }
    // Reached at once when the length is zero or less.
    engine::Destroy(&Object());
}

}  // namespace kestro
