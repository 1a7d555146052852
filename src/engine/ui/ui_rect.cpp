/*
 * Places an element by asking upwards for its parent's rectangle, then fitting its own anchors,
 * pivot and size inside it. The climb recurses through parent elements and ends at a root canvas
 * or, failing that, the screen. Nothing is cached, so a result reflects the hierarchy at the time
 * of the call.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

KESTRO_REGISTER(UiRect)
void UiRect::Describe(Describer<UiRect>& d) {
    d.Field("anchor_min", &UiRect::anchor_min)
        .Field("anchor_max", &UiRect::anchor_max)
        .Field("pivot", &UiRect::pivot)
        .Field("anchored_position", &UiRect::anchored_position)
        .Field("size_delta", &UiRect::size_delta);
}

Ref<Canvas> UiRect::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

float UiRect::Scale() const {
    const auto canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

ScreenRect UiRect::ParentRect() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const SceneObject& object = t->Object();
        // A nested canvas is passed over here and counts only through a UiRect of its own. On a
        // root canvas the screen area wins over such a UiRect.
        if (const auto canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsNested())
            return canvas->ScreenArea();
        if (const auto rect = object.GetComponent<UiRect>()) return rect->WorldRect();
    }
    return Screen::Area();
}

ScreenRect UiRect::WorldRect() const { return PlaceRect(ParentRect(), Layout(), Scale()); }

Vector2 UiRect::PivotPosition() const {
    const ScreenRect rect = WorldRect();
    // With a rectangle from 100 to 300 and a pivot of 0.25, the point is 100 + 200 x 0.25 = 150.
    return rect.min + rect.Size() * pivot;
}

void UiRect::SetPivotPosition(Vector2 screen_point) {
    anchored_position = AnchoredPositionFor(ParentRect(), Layout(), Scale(), screen_point);
}

int UiRect::SiblingIndex() const { return GetTransform().SiblingIndex(); }
void UiRect::SetSiblingIndex(int index) { GetTransform().SetSiblingIndex(index); }

}  // namespace engine
