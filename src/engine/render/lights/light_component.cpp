#include "engine/render/lights/light_component.h"

#include "engine/core/describer.h"
#include "engine/render/live_components.h"

namespace engine {

KESTRO_REGISTER(LightComponent)

void LightComponent::Describe(Describer<LightComponent>& d) {
    d.Field("type", &LightComponent::type)
        .Field("color", &LightComponent::color)
        .Field("intensity", &LightComponent::intensity)
        .Field("range", &LightComponent::range)
        .Field("spotAngle", &LightComponent::spot_angle);
}

Light LightComponent::ToLight() const {
    Light light;
    light.kind = type;
    light.color = color;
    light.intensity = intensity;
    light.range = range;
    light.spot_angle = spot_angle;
    light.position = GetTransform().Position();
    light.rotation = GetTransform().Rotation();
    return light;
}

void LightComponent::OnEnable() { LiveComponents<LightComponent>::Add(*this); }
void LightComponent::OnDisable() { LiveComponents<LightComponent>::Remove(*this); }

}  // namespace engine
