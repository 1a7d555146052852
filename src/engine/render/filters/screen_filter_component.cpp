#include "engine/render/filters/screen_filter_component.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera/camera_component.h"

namespace engine {

KESTRO_REGISTER(ScreenFilterComponent)

void ScreenFilterComponent::Describe(Describer<ScreenFilterComponent>&) {}

namespace {

void VisitActive(const SceneObject& object, FunctionRef<void(const ScreenFilterComponent&)> visit) {
    internal::RawLookup::ForEach<ScreenFilterComponent>(object, [&](const ScreenFilterComponent& filter) {
        if (filter.IsActiveAndEnabled()) visit(filter);
    });
}

}  // namespace

// A child keeps its filters apart so scripts can switch them (the player camera's shake);
// a child with a camera of its own runs them over its own image instead.
void ForEachActiveScreenFilter(const SceneObject& camera_object, FunctionRef<void(const ScreenFilterComponent&)> visit) {
    VisitActive(camera_object, visit);
    for (const Transform* child : camera_object.GetTransform().Children())
        if (internal::RawLookup::First<Camera>(child->Object()) == nullptr) VisitActive(child->Object(), visit);
}

}  // namespace engine
