/*
 * Enters each canvas in the world's UiService while it is enabled, through a pointer kept from
 * enable to disable. It also folds the canvas groups on an object and its parents into the one
 * effect that widgets ask for before they react.
 */
#include "engine/ui/canvas.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_service.h"

namespace engine {

KESTRO_REGISTER(Canvas)
void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("reference_resolution", &Canvas::reference_resolution).Field("sort_order", &Canvas::sort_order);
}

void Canvas::OnEnable() {
    service_ = Object().GetWorld().GetService<UiService>();
    if (service_ != nullptr) service_->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (service_ != nullptr) service_->UnregisterCanvas(*this);
    service_ = nullptr;
}

bool Canvas::IsNested() const {
    const Transform* parent = GetTransform().Parent();
    // Looking from the parent up keeps this canvas from counting as its own outer one.
    return parent != nullptr && parent->Object().GetComponentInParent<Canvas>();
}

KESTRO_REGISTER(CanvasGroup)
void CanvasGroup::Describe(Describer<CanvasGroup>& d) {
    d.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
}

GroupEffect GroupEffectOf(const SceneObject& object) {
    GroupEffect effect;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        internal::RawLookup::ForEach<CanvasGroup>(t->Object(), [&](const CanvasGroup& group) {
            // Alphas multiply and flags are and-ed: 0.5 inside 0.5 gives 0.25, and one false
            // anywhere up the chain wins.
            if (group.Enabled()) effect = effect.Under(group);
        });
    return effect;
}

}  // namespace engine
