#include "engine/render/lights/render_settings.h"

namespace engine {

Environment RenderSettings::ToEnvironment() {
    Environment environment;
    environment.ambient = ambient_light;
    environment.fog = Fog{fog, fog_color, fog_start_distance, fog_end_distance};
    environment.sky = sky;
    return environment;
}

void RenderSettings::Reset() {
    const Environment defaults;
    fog = defaults.fog.enabled;
    fog_color = defaults.fog.color;
    fog_start_distance = defaults.fog.start;
    fog_end_distance = defaults.fog.end;
    ambient_light = defaults.ambient;
    sky = defaults.sky;
}

}  // namespace engine
