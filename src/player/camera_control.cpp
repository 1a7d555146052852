#include "player/camera_control.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(CameraControl)

void CameraControl::Describe(engine::Describer<CameraControl>& d) {
    d.Field("playerObj", &CameraControl::playerObj)
        .Field("thirdPersonActive", &CameraControl::thirdPersonActive)
        .Field("zoomDistance", &CameraControl::zoomDistance)
        .Field("currentDistance", &CameraControl::currentDistance);
}

}  // namespace kestro
