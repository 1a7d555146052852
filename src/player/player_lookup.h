#pragma once
// The player object as anything that starts before the level start reaches it:
// through the main camera's CameraControl.playerObj.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace kestro {

engine::Ref<engine::SceneObject> PlayerFromMainCamera();

}  // namespace kestro
