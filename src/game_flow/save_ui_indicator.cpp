#include "game_flow/save_ui_indicator.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(SaveUIIndicator)

void SaveUIIndicator::Describe(engine::Describer<SaveUIIndicator>&) {}

}  // namespace kestro
