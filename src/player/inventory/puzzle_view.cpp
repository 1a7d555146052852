#include "player/inventory/puzzle_view.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PuzzleView)

void PuzzleView::Describe(engine::Describer<PuzzleView>& d) { d.Field("pickup", &PuzzleView::pickup); }

}  // namespace kestro
