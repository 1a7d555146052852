/*
 * Decides whether a widget can be worked and lets a button's clicks through only then. The answer
 * is worked out afresh on each call, from the widget's own state and then the canvas groups above
 * it, so a change higher up counts at once.
 */
#include "engine/ui/selectable.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace engine {

KESTRO_REGISTER(Selectable)
void Selectable::Describe(Describer<Selectable>& d) {
    d.Field("interactable", &Selectable::interactable)
        .Field("normal_color", &Selectable::normal_color)
        .Field("disabled_color", &Selectable::disabled_color);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupEffectOf(Object()).interactable;
}

KESTRO_REGISTER(Button)
void Button::Describe(Describer<Button>& d) { d.Field("on_click", &Button::on_click).Method("Invoke", &Button::Invoke); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Invoke();
}

}  // namespace engine
