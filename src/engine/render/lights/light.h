#pragma once
// Light and atmosphere descriptions for one frame.
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

enum class LightKind { Directional, Point, Spot };
template <>
struct EnumNames<LightKind> {
    static constexpr std::string_view kNames[] = {"Directional", "Point", "Spot"};
};

// At most this many enabled lights reach a draw; the brightest by kind order
// (directional first) are kept.
inline constexpr int kMaxLightsPerDraw = 8;

struct Light {
    LightKind type = LightKind::Directional;
    bool enabled = true;
    Color color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot: light fades to zero here
    float spot_angle = 30.0f;  // full cone angle in degrees
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;  // shines along its forward (+Z)
};

struct Fog {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;  // distance from the camera
    float end = 300.0f;
};

struct SkySettings {
    Color top_color{0.25f, 0.45f, 0.85f, 1.0f};
    Color horizon_color{0.75f, 0.85f, 0.95f, 1.0f};
    Color ground_color{0.35f, 0.33f, 0.30f, 1.0f};
    // 0 draws no clouds; each step adds a layer of noise detail (up to 3).
    int cloud_quality = 1;
    float cloud_cover = 0.5f;  // 0..1
    Color cloud_color{1.0f};
    // Night: a share of sky cells lit as stars (0 none) and a moon disc of this
    // angular radius in degrees (0 none), seen towards moon_direction.
    float star_density = 0.0f;  // 0..1
    float moon_size = 0.0f;
    Vector3 moon_direction{0.0f, 1.0f, 0.0f};
    Color moon_color{0.9f, 0.92f, 1.0f, 1.0f};
};

struct Environment {
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    Fog fog;
    SkySettings sky;
};

}  // namespace engine
