#pragma once
// A light on a scene object, shining along the object's forward. (The server's
// light description is engine::Light, hence the longer name.)
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/lights/light.h"

namespace engine {

class LightComponent final : public Component {
    KESTRO_COMPONENT(LightComponent, Component)

public:
    // The pose comes from the object each frame.
    Light settings{.type = LightKind::Point};

    // The description for this frame, at the object's world pose.
    Light ToLight() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
