#include "game_flow/far_clip_cut.h"

#include "engine/render/camera/camera_component.h"

namespace kestro {

void CutFarClip(float& stored, bool& held) {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera) return;
    // Overlapping cuts: the far clip before the first one is the one to come back to.
    if (!held) stored = camera->far_clip_plane;
    held = true;
    camera->far_clip_plane = 1.0f;
}

void RestoreFarClip(float stored, bool& held) {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera || !held) return;
    camera->far_clip_plane = stored;
    held = false;
}

}  // namespace kestro
