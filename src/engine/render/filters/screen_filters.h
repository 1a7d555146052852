#pragma once
// Screen filters: post-process passes run in list order over a camera's image.
// Each is a small description; the chain skips the ones not enabled.
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/meshes/texture.h"

namespace engine {

// Red creeping in from the edges; amount 0..1.5 (above 1 covers most of the screen).
struct BloodFilter {
    bool enabled = true;
    float amount = 1.0f;
};

// Colour lookup through a strip of 16 tiles of 16x16 (256x16, see MakeNightVisionLookup);
// null uses the night vision lookup.
struct ColorLookupFilter {
    bool enabled = true;
    std::shared_ptr<Texture> lookup;
    float intensity = 1.0f;
};

struct BrightnessContrastSaturationFilter {
    bool enabled = true;
    float brightness = 1.0f;  // multiplier
    float contrast = 1.0f;
    float saturation = 1.0f;
};

struct ChromaticAberrationFilter {
    bool enabled = true;
    float strength = 1.0f;  // red/blue split at the screen edge, in percent of the screen height
};

// Shakes the image: offsets in fractions of the screen, `speed` in shakes per second.
struct EarthquakeFilter {
    bool enabled = true;
    float speed = 10.0f;
    float x = 0.01f;
    float y = 0.01f;
};

struct DrunkFilter {
    bool enabled = true;
    float strength = 1.0f;
};

struct WaterDropsFilter {
    bool enabled = true;
    float amount = 1.0f;  // 0..1 how many drops
    float size = 1.0f;
};

// A small soft halo around bright pixels, tinted.
struct GlowFilter {
    bool enabled = true;
    float threshold = 0.7f;
    float intensity = 1.0f;
    Color color{1.0f};
};

struct SharpenFilter {
    bool enabled = true;
    float strength = 0.5f;
};

// Lift (added to shadows), gain (multiplies), exposure in stops, and a tint.
struct ColorGradingFilter {
    bool enabled = true;
    Color lift{0.0f, 0.0f, 0.0f, 1.0f};
    Color gain{1.0f};
    float exposure = 0.0f;
    Color tint{1.0f};
};

// Bright parts blurred wide at half resolution and added back.
struct BloomFilter {
    bool enabled = true;
    float threshold = 0.8f;
    float intensity = 1.0f;
    float radius = 1.0f;
};

struct AntialiasFilter {
    bool enabled = true;
};

// Fog from the depth buffer: colour goes from start to end colour with distance,
// and a moving noise breaks it up out to `noise_end_distance`.
struct HeightFogFilter {
    bool enabled = true;
    Color start_color{0.6f, 0.6f, 0.65f, 1.0f};
    Color end_color{0.4f, 0.4f, 0.45f, 1.0f};
    float start_distance = 0.0f;
    float end_distance = 100.0f;
    float height = 5.0f;          // world height where the fog thins out completely
    float noise_end_distance = 30.0f;
    float noise_strength = 0.3f;
};

using ScreenFilter =
    std::variant<BloodFilter, ColorLookupFilter, BrightnessContrastSaturationFilter, ChromaticAberrationFilter,
                 EarthquakeFilter, DrunkFilter, WaterDropsFilter, GlowFilter, SharpenFilter, ColorGradingFilter,
                 BloomFilter, AntialiasFilter, HeightFogFilter>;

// 256x16: a green, brightened lookup for night vision goggles.
Picture MakeNightVisionLookup();
// 256x16: the lookup that changes nothing.
Picture MakeIdentityLookup();

}  // namespace engine
