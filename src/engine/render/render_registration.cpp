/*
 * Makes the render layer's types and asset loaders known to the engine through one call. The core
 * types go in first, then each component and filter in the list, then the loaders. The results of
 * the StaticType calls are dropped, so they are made only for what happens inside them.
 */
#include "engine/render/render_registration.h"

#include "engine/core/core_registration.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/antialiasing.h"
#include "engine/render/filters/blood_on_screen.h"
#include "engine/render/filters/bloom.h"
#include "engine/render/filters/brightness_contrast_saturation.h"
#include "engine/render/filters/chromatic_aberration.h"
#include "engine/render/filters/color_grading.h"
#include "engine/render/filters/color_lookup.h"
#include "engine/render/filters/drunk_wobble.h"
#include "engine/render/filters/earthquake_shake.h"
#include "engine/render/filters/glow.h"
#include "engine/render/filters/height_fog.h"
#include "engine/render/filters/lens_water_drops.h"
#include "engine/render/filters/screen_filter_component.h"
#include "engine/render/filters/sharpen.h"
#include "engine/render/lights/light_component.h"
#include "engine/render/lights/scene_atmosphere.h"
#include "engine/render/meshes/mesh_filter.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/render/render_assets.h"
#include "engine/render/video/video_player_component.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterCoreTypes();
    // The list is alphabetical. A new render component or filter needs its own line here and its
    // header included above.
    Antialiasing::StaticType();
    BloodOnScreen::StaticType();
    Bloom::StaticType();
    BrightnessContrastSaturation::StaticType();
    Camera::StaticType();
    ChromaticAberration::StaticType();
    ColorGrading::StaticType();
    ColorLookup::StaticType();
    DrunkWobble::StaticType();
    EarthquakeShake::StaticType();
    Glow::StaticType();
    HeightFog::StaticType();
    LensWaterDrops::StaticType();
    LightComponent::StaticType();
    MeshFilter::StaticType();
    MeshRenderer::StaticType();
    ParticleSystemComponent::StaticType();
    SceneAtmosphere::StaticType();
    ScreenFilterComponent::StaticType();
    Sharpen::StaticType();
    VideoPlayerComponent::StaticType();
    // Loaders are not types and have no StaticType, so they come through a function of their own.
    RegisterRenderAssetLoaders();
}

}  // namespace engine
