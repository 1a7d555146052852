/*
 * Registers the marker by name with nothing described, as it has no state.
 */
#include "player/weapon_camera_setting.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(WeaponCameraSetting)

void WeaponCameraSetting::Describe(engine::Describer<WeaponCameraSetting>&) {}

}  // namespace kestro
