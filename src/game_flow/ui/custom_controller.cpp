/*
 * Moves a touch button with the finger and keeps its touch control at the same place. Each drag
 * event shifts the rectangle at once, while pos takes the result only when the drag ends. The
 * screen-to-layout scale comes from the canvas if there is one, otherwise from the touch panel.
 */
#include "game_flow/ui/custom_controller.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/input/touch_control.h"
#include "engine/input/touch_panel.h"
#include "engine/render/window/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace kestro {

KESTRO_REGISTER(CustomController)

void CustomController::Describe(engine::Describer<CustomController>& d) {
    d.Field("rectTransform", &CustomController::rectTransform)
        .Field("canvas", &CustomController::canvas)
        .Field("pos", &CustomController::pos);
}

void CustomController::OnCreate() { rectTransform = GetComponent<engine::UiRect>(); }

void CustomController::OnDrag(const engine::PointerEventData& data) {
    engine::UiRect* rect = rectTransform.Get();
    const float scale = ScaleFactor();
    // A scale of zero would divide by zero below, so such a drag is ignored.
    if (rect == nullptr || scale <= 0.0f) return;
    // At a scale of 2, a finger movement of 30 screen pixels shifts the button by 15.
    rect->anchored_position += data.delta / scale;
    if (auto control = GetComponent<engine::TouchControl>()) control->SetAnchoredPosition(rect->anchored_position);
}

void CustomController::OnEndDrag(const engine::PointerEventData&) {
    if (const engine::UiRect* rect = rectTransform.Get()) pos = rect->anchored_position;
}

float CustomController::ScaleFactor() const {
    if (const engine::Canvas* scaler = canvas.Get()) return scaler->ScaleFactor();
    // Buttons of the touch rig are laid out by their panel instead of a canvas.
    const auto control = GetComponent<engine::TouchControl>();
    const auto panel = control ? control->Panel() : engine::Ref<engine::TouchPanel>();
    // With neither canvas nor panel, screen pixels are used one to one.
    if (!panel) return 1.0f;
    return panel->ScaleFactor(engine::Screen::Area().Size());
}

}  // namespace kestro
