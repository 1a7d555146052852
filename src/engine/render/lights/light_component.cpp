/*
 * Keeps a light's values as component data, combines them with the object's pose on request, and
 * sits in RenderRegistry between OnEnable and OnDisable.
 */
#include "engine/render/lights/light_component.h"

#include "engine/core/describer.h"
#include "engine/render/render_registry.h"

namespace engine {

KESTRO_REGISTER(LightComponent)

void LightComponent::Describe(Describer<LightComponent>& d) {
    d.Field("type", &LightComponent::settings, &Light::type)
        .Field("color", &LightComponent::settings, &Light::color)
        .Field("intensity", &LightComponent::settings, &Light::intensity)
        .Field("range", &LightComponent::settings, &Light::range)
        .Field("spot_angle", &LightComponent::settings, &Light::spot_angle);
}

Light LightComponent::ToLight() const {
    Light light = settings;
    // Only the copy gets the pose, so a position or rotation written into settings never shows in
    // the result.
    light.position = GetTransform().Position();
    light.rotation = GetTransform().Rotation();
    return light;
}

void LightComponent::OnEnable() { RenderRegistry::Join(*this); }
void LightComponent::OnDisable() { RenderRegistry::Leave(*this); }

}  // namespace engine
