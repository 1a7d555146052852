/*
 * Produces the ordered list of visible UI nodes that drawing and hit testing consume. WalkUi first
 * collects root canvases and the panels of live touch controls as layers and sorts them. It then
 * descends each canvas through WalkObject, which hands rectangle, scale and group effect down to
 * the children, while a panel's controls are visited directly from the input service's list.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/input/touch_control.h"
#include "engine/input/touch_panel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {

const Graphic* EnabledGraphic(const SceneObject& object) {
    const Graphic* enabled = nullptr;
    internal::RawLookup::ForEach<Graphic>(object, [&](const Graphic& graphic) {
        // ForEach goes on after a match, so the null test is what keeps the first enabled graphic.
        if (enabled == nullptr && graphic.IsActiveAndEnabled()) enabled = &graphic;
    });
    return enabled;
}

void WalkObject(SceneObject& object, const ScreenRect& parent_rect, float scale, GroupEffect groups, bool is_root,
                FunctionRef<void(const UiNode&)> visit) {
    // An inactive object ends its whole branch, children included.
    if (!object.ActiveInHierarchy()) return;
    internal::RawLookup::ForEach<CanvasGroup>(object, [&](const CanvasGroup& group) {
        // The effect was passed by value, so a group changes this object and its descendants but
        // not its siblings.
        if (group.Enabled()) groups = groups.Under(group);
    });
    ScreenRect rect = parent_rect;
    // The root keeps the screen area it was given, even with a UiRect. An object without a UiRect
    // passes its parent's rectangle on unchanged.
    if (const auto* ui_rect = internal::RawLookup::First<UiRect>(object); ui_rect != nullptr && !is_root)
        rect = PlaceRect(parent_rect, ui_rect->Layout(), scale);
    if (const Graphic* graphic = EnabledGraphic(object)) visit({&object, graphic, nullptr, rect, scale, groups});
    for (Transform* child : object.GetTransform().Children())
        WalkObject(child->Object(), rect, scale, groups, false, visit);
}

}  // namespace

void WalkUi(const UiService& service, std::vector<UiWalkLayer>& layers, FunctionRef<void(const UiNode&)> visit) {
    const InputService& input = service.Input();
    const Vector2 screen = Screen::Area().Size();
    layers.clear();
    // Nested canvases are skipped because the walk of their root reaches them as ordinary
    // children; listing them would visit them twice.
    for (Canvas* canvas : service.Canvases())
        if (!canvas->IsNested()) layers.push_back({canvas->sort_order, layers.size(), canvas, nullptr});
    for (const TouchControl* control : input.TouchControls()) {
        const TouchPanel* panel = control->Panel().Get();
        if (panel == nullptr || !control->Live()) continue;
        // A panel becomes a layer once, at its first live control, however many controls it holds.
        const bool listed = std::any_of(layers.begin(), layers.end(), [&](const UiWalkLayer& l) { return l.panel == panel; });
        if (!listed) layers.push_back({panel->sort_order, layers.size(), nullptr, panel});
    }
    // std::sort on (sort order, order) keeps the stable order without stable_sort's buffer.
    std::sort(layers.begin(), layers.end(), [](const UiWalkLayer& a, const UiWalkLayer& b) {
        // Canvases A (order 1) and B (order 0) with a panel P (order 0) are walked as B, P, A.
        return a.sort_order != b.sort_order ? a.sort_order < b.sort_order : a.order < b.order;
    });

    for (const UiWalkLayer& layer : layers) {
        if (layer.canvas != nullptr) {
            WalkObject(layer.canvas->Object(), layer.canvas->ScreenArea(), layer.canvas->ScaleFactor(), {}, true, visit);
            continue;
        }
        for (const TouchControl* control : input.TouchControls()) {
            if (control->Panel() != layer.panel || !control->Live()) continue;
            // Controls are not reached through WalkObject, so their group effect has to be worked
            // out from the object itself.
            visit({&control->Object(), nullptr, control, control->ScreenRectFor(screen), control->ScaleFactorFor(screen),
                   GroupEffectOf(control->Object())});
        }
    }
}

}  // namespace engine
