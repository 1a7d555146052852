/*
 * Gathers the static atmosphere values into one Environment and spreads one back over them; Reset
 * goes through Set with a default Environment.
 */
#include "engine/render/lights/render_settings.h"

namespace engine {

Environment RenderSettings::ToEnvironment() {
    Environment environment;
    environment.ambient = ambient_light;
    // Filled by position, so the order must match Fog's members: enabled, color, start, end.
    environment.fog = Fog{fog, fog_color, fog_start_distance, fog_end_distance};
    environment.sky = sky;
    return environment;
}

void RenderSettings::Set(const Environment& environment) {
    fog = environment.fog.enabled;
    fog_color = environment.fog.color;
    fog_start_distance = environment.fog.start;
    fog_end_distance = environment.fog.end;
    ambient_light = environment.ambient;
    sky = environment.sky;
}

void RenderSettings::Reset() { Set(Environment{}); }

}  // namespace engine
