/*
 * Forwards a component's queries and routine calls to its scene object and that object's world,
 * and builds the base type description. The object, name and routine calls go through object_, so
 * the component must already be attached; SetEnabled also works before that, when it just stores
 * the flag.
 */
#include "engine/core/component.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info = [] () -> const TypeInfo& {
        static TypeInfo made;
        made.name = "Component";
        Describer<Component> describer(made);
        Describe(describer);
        return made;
    }();
    return info;
}

void Component::Describe(Describer<Component>& d) { d.Property("enabled", &Component::Enabled, &Component::SetEnabled); }

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so Enabled() already gives the new value during that call.
    enabled_ = enabled;
    if (object_ != nullptr) object_->GetWorld().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return object_->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    object_->GetWorld().Routines().Stop(handle);
    // The caller's handle is emptied too, so it stops referring to the stopped routine.
    handle = RoutineHandle();
}

void Component::StopAllRoutines() { object_->GetWorld().Routines().StopAll(*this); }

}  // namespace engine
