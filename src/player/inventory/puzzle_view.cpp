#include "player/inventory/puzzle_view.h"

#include "engine/core/describer.h"
#include "game_flow/record_json.h"

namespace kestro {

KESTRO_REGISTER(PuzzleView)

void PuzzleView::Describe(engine::Describer<PuzzleView>& d) { d.Field("pickup", &PuzzleView::pickup); }

}  // namespace kestro
