#pragma once
// The scene's atmosphere for game code: linear fog, ambient light and the sky.
// One set for the run; a scene that wants other values sets them when it starts.
#include "engine/render/lights/light.h"

namespace engine {

struct RenderSettings {
    static inline bool fog = false;
    static inline Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fog_start_distance = 0.0f;
    static inline float fog_end_distance = 300.0f;
    static inline Color ambient_light{0.2f, 0.2f, 0.2f, 1.0f};
    static inline SkySettings sky;

    static Environment ToEnvironment();
    static void Set(const Environment& environment);
    static void Reset();
};

}  // namespace engine
