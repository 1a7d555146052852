#include "game_flow/score_manager.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(ScoreManager)

void ScoreManager::Describe(engine::Describer<ScoreManager>&) {}

}  // namespace kestro
