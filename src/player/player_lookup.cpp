/*
 * Goes from the main camera to its CameraControl and returns playerObj. A missing camera or
 * control gives null, so callers have to check the result.
 */
#include "player/player_lookup.h"

#include "engine/render/camera/camera_component.h"
#include "player/camera_control.h"

namespace kestro {

engine::Ref<engine::SceneObject> PlayerFromMainCamera() {
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main())
        if (auto control = camera->Object().GetComponent<CameraControl>()) return control->playerObj;
    return nullptr;
}

}  // namespace kestro
