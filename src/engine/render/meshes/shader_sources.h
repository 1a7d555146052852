#pragma once
// Internal: GLSL sources without a version line, kept inside GLSL ES 3.00.
namespace engine::shaders {

extern const char* const kSceneVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
// Hash(vec2) and Noise(vec2); the sky and the filter prelude are compiled after it.
extern const char* const kNoiseFunctions;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Full-screen passes: one triangle, v_uv 0..1 over the viewport being drawn.
extern const char* const kFullScreenVertex;
extern const char* const kPictureFragment;
// Each filter source is appended to kFilterPrelude.
extern const char* const kFilterPrelude;
extern const char* const kBloodFilter;
extern const char* const kColorLookupFilter;
extern const char* const kBrightnessContrastSaturationFilter;
extern const char* const kChromaticAberrationFilter;
extern const char* const kEarthquakeFilter;
extern const char* const kDrunkFilter;
extern const char* const kWaterDropsFilter;
extern const char* const kGlowFilter;
extern const char* const kSharpenFilter;
extern const char* const kColorGradingFilter;
extern const char* const kBloomBrightFilter;
extern const char* const kBloomBlurFilter;
extern const char* const kBloomCombineFilter;
extern const char* const kAntialiasFilter;
extern const char* const kHeightFogFilter;

}  // namespace engine::shaders
