#pragma once
// A scene's fog, ambient light and sky, written to RenderSettings when the
// object is enabled: the settings last for the run, so each scene that wants
// its own atmosphere carries one of these.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/lights/light.h"

namespace engine {

class SceneAtmosphere final : public Component {
    KESTRO_COMPONENT(SceneAtmosphere, Component)

public:
    Color ambient_light{0.2f, 0.2f, 0.2f, 1.0f};
    Fog fog;
    SkySettings sky;

    void OnEnable() override;
};

}  // namespace engine
