#pragma once
// A second camera that keeps the main camera's field of view.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class Camera;
}

namespace kestro {

class ThirdCamera : public engine::Component {
    KESTRO_COMPONENT(ThirdCamera, engine::Component)

public:
    engine::Ref<engine::Camera> main;
    engine::Ref<engine::Camera> third;  // the camera on this object, taken at start

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace kestro
