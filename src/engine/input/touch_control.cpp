/*
 * Ties each on-screen control to the input service and to at most one touch. Enabling registers
 * the control; each FollowTouches call then keeps, drops or takes a touch, asking the derived
 * class through Accepts and Keeps and telling it the outcome through OnTouchMoved and OnTouchLost.
 * The panel above decides whether the control is live and how canvas pixels scale.
 */
#include "engine/input/touch_control.h"

#include <string>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/input/touch_panel.h"

namespace engine {

KESTRO_REGISTER(TouchPanel)
void TouchPanel::Describe(Describer<TouchPanel>& d) {
    d.Field("reference_resolution", &TouchPanel::reference_resolution).Field("sort_order", &TouchPanel::sort_order);
}

KESTRO_REGISTER(TouchControl)
void TouchControl::Describe(Describer<TouchControl>& d) {
    d.Field("anchor", &TouchControl::anchor)
        .Field("pivot", &TouchControl::pivot)
        .Field("anchored_position", &TouchControl::anchored_position)
        .Field("size", &TouchControl::size)
        .Field("neutral_color", &TouchControl::neutral_color)
        .Field("sprite", &TouchControl::sprite)
        .Field("label", &TouchControl::label)
        .Field("label_color", &TouchControl::label_color)
        .Field("label_font_size", &TouchControl::label_font_size);
}

void TouchControl::OnEnable() {
    service_ = Object().GetWorld().GetService<InputService>();
    if (service_ != nullptr) service_->RegisterTouchControl(*this);
}

void TouchControl::OnDisable() {
    if (service_ != nullptr) service_->UnregisterTouchControl(*this);
    service_ = nullptr;
    // The base state is already cleared when OnTouchLost runs, so a derived class finds no service
    // there.
    Release();
}

Ref<TouchPanel> TouchControl::Panel() const { return Object().GetComponentInParent<TouchPanel>(); }

// A control without a panel is never live, although ScaleFactorFor still gives it a default scale.
bool TouchControl::Live() const {
    const auto panel = Panel();
    return IsActiveAndEnabled() && panel && panel->IsActiveAndEnabled();
}

float TouchControl::ScaleFactorFor(Vector2 screen_size) const {
    const auto panel = Panel();
    return panel ? panel->ScaleFactor(screen_size) : CanvasScaleFactor(kDefaultReferenceResolution, screen_size);
}

ScreenRect TouchControl::ScreenRectFor(Vector2 screen_size) const {
    // The same anchor serves as both corners, so the span is zero and the size is exactly size
    // times the scale. The parent is the whole screen, not the panel's rectangle.
    const RectLayout layout{anchor, anchor, pivot, anchored_position, size};
    return PlaceRect({Vector2(0.0f), screen_size}, layout, ScaleFactorFor(screen_size));
}

void TouchControl::FollowTouches(const std::vector<Touch>& touches, Vector2 screen_size) {
    if (!Live()) {
        Release();
        return;
    }
    // A touch that is kept ends the call. One that is lost falls through to the loop below, so the
    // control can take a new touch in the same frame, even one that restarted under the same id.
    if (touch_id_ >= 0) {
        const Touch* followed = nullptr;
        for (const auto& touch : touches)
            if (touch.id == touch_id_) followed = &touch;
        // A restarted id is a new finger, not the one we were following.
        if (followed == nullptr || followed->phase == TouchPhase::Ended || followed->phase == TouchPhase::Began ||
            !Keeps(followed->position, screen_size)) {
            Release();
        } else {
            OnTouchMoved(followed->position, screen_size);
            return;
        }
    }
    for (const auto& touch : touches) {
        // Only a touch in its Began frame can take the control; a finger that slides onto it from
        // elsewhere does not.
        if (touch.phase != TouchPhase::Began || !Accepts(touch.position, screen_size)) continue;
        touch_id_ = touch.id;
        OnTouchMoved(touch.position, screen_size);
        return;
    }
}

// Does nothing when no touch is followed, so OnTouchLost runs once per lost touch. The id is
// cleared first, which makes Touched() false inside that hook.
void TouchControl::Release() {
    if (touch_id_ < 0) return;
    touch_id_ = -1;
    OnTouchLost();
}

void TouchControl::CheckActionName(std::string_view action) const {
    // The service is found in OnEnable; without one the name goes unchecked.
    if (!action.empty() && service_ != nullptr && !service_->Actions().Find(action))
        Log::Error("Touch control '" + Name() + "' is bound to the unknown input action \"" + std::string(action) + "\"");
}

}  // namespace engine
