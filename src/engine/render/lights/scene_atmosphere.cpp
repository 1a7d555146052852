/*
 * Maps flat data keys onto the nested fog and sky values, and copies the whole set into the static
 * RenderSettings when enabled. The copy goes one way, once per enabling, so later edits to the
 * members wait for the next OnEnable. With several of these, the last one enabled sets the values.
 */
#include "engine/render/lights/scene_atmosphere.h"

#include "engine/core/describer.h"
#include "engine/render/lights/render_settings.h"

namespace engine {

KESTRO_REGISTER(SceneAtmosphere)

void SceneAtmosphere::Describe(Describer<SceneAtmosphere>& d) {
    d.Field("ambient_light", &SceneAtmosphere::ambient_light)
        .Field("fog", &SceneAtmosphere::fog, &Fog::enabled)
        .Field("fog_color", &SceneAtmosphere::fog, &Fog::color)
        .Field("fog_start_distance", &SceneAtmosphere::fog, &Fog::start)
        .Field("fog_end_distance", &SceneAtmosphere::fog, &Fog::end)
        .Field("sky_top_color", &SceneAtmosphere::sky, &SkySettings::top_color)
        .Field("sky_horizon_color", &SceneAtmosphere::sky, &SkySettings::horizon_color)
        .Field("sky_ground_color", &SceneAtmosphere::sky, &SkySettings::ground_color)
        .Field("cloud_quality", &SceneAtmosphere::sky, &SkySettings::cloud_quality)
        .Field("cloud_cover", &SceneAtmosphere::sky, &SkySettings::cloud_cover)
        .Field("cloud_color", &SceneAtmosphere::sky, &SkySettings::cloud_color)
        .Field("star_density", &SceneAtmosphere::sky, &SkySettings::star_density)
        .Field("moon_size", &SceneAtmosphere::sky, &SkySettings::moon_size)
        .Field("moon_direction", &SceneAtmosphere::sky, &SkySettings::moon_direction)
        .Field("moon_color", &SceneAtmosphere::sky, &SkySettings::moon_color);
}

// Filled in Environment's member order: ambient, fog, sky. Nothing here undoes it on disable, so
// the values stay until something else sets them.
void SceneAtmosphere::OnEnable() { RenderSettings::Set(Environment{ambient_light, fog, sky}); }

}  // namespace engine
