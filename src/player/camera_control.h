#pragma once
// The player camera on the main camera. `playerObj` is how anything that starts
// before the level start has found the player reaches it. So far it holds what
// a hit on the player reads of it.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class CameraControl : public engine::Component {
    KESTRO_COMPONENT(CameraControl, engine::Component)

public:
    engine::Ref<engine::SceneObject> playerObj;
    bool thirdPersonActive = false;
    float zoomDistance = 0.0f;     // third-person distances ahead of the camera
    float currentDistance = 0.0f;
};

}  // namespace kestro
