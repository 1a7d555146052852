/*
 * Copies the main camera's field of view to this object's camera each frame, so zoom changes carry
 * over. Nothing happens while either reference is empty.
 */
#include "player/third_camera.h"

#include "engine/core/describer.h"
#include "engine/render/camera/camera_component.h"

namespace kestro {

KESTRO_REGISTER(ThirdCamera)

void ThirdCamera::Describe(engine::Describer<ThirdCamera>& d) {
    d.Field("main", &ThirdCamera::main).Field("third", &ThirdCamera::third);
}

void ThirdCamera::OnStart() { third = GetComponent<engine::Camera>(); }

void ThirdCamera::OnFrame() {
    if (main && third) third->field_of_view = main->field_of_view;
}

}  // namespace kestro
