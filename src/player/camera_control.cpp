#include "player/camera_control.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(CameraControl)

void CameraControl::Describe(engine::Describer<CameraControl>& d) {
    d.Field("playerObj", &CameraControl::playerObj).Field("rotating", &CameraControl::rotating);
}

}  // namespace kestro
