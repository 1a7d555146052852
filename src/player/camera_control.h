#pragma once
// The player camera on the main camera. `playerObj` is how anything that starts
// before the level start has found the player reaches it.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class CameraControl : public engine::Component {
    KESTRO_COMPONENT(CameraControl, engine::Component)

public:
    engine::Ref<engine::SceneObject> playerObj;
    bool rotating = false;  // a scripted turn of the view is under way; weapons hold fire
};

}  // namespace kestro
