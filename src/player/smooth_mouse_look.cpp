#include "player/smooth_mouse_look.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(SmoothMouseLook)

void SmoothMouseLook::Describe(engine::Describer<SmoothMouseLook>&) {}

}  // namespace kestro
