/*
 * Puts the slot's icon on the image of its first child; a child without an image is left alone.
 */
#include "player/inventory/puzzle_view.h"

#include "engine/core/describer.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace kestro {

KESTRO_REGISTER(PuzzleView)

void PuzzleView::Describe(engine::Describer<PuzzleView>& d) {
    d.Field("pickup", &PuzzleView::pickup).Method("SetIcons", &PuzzleView::SetIcons);
}

void PuzzleView::SetIcons() {
    // GetChild(0) below needs a child to exist.
    if (GetTransform().ChildCount() == 0) return;
    if (auto picture = GetTransform().GetChild(0)->Object().GetComponent<engine::Image>()) picture->sprite = icon;
}

}  // namespace kestro
