/*
 * Gives the physics tests one fixed time step, short ways to describe and create boxes and
 * triggers, and a counter that picks one kind of trigger event for one pair out of a step's
 * results.
 */
#pragma once
// Small builders shared by the physics tests.
#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine::test {

inline constexpr float kDt = 1.0f / 60.0f;

// The size is the full edge length, so a 1 m box centred at z = 5 has faces at 4.5 and 5.5.
inline BodyDesc BoxDesc(const Vector3& position, const Vector3& size,
                        BodyType type = BodyType::Static, uint64_t user_data = 0) {
    BodyDesc desc;
    desc.shape = ColliderShape::Box(size);
    desc.type = type;
    desc.position = position;
    desc.user_data = user_data;
    return desc;
}

inline BodyId AddBox(PhysicsWorld& world, const Vector3& position, const Vector3& size,
                     BodyType type = BodyType::Static, uint64_t user_data = 0) {
    return world.CreateBody(BoxDesc(position, size, type, user_data));
}

inline BodyId AddTrigger(PhysicsWorld& world, const Vector3& position, const Vector3& size) {
    BodyDesc desc = BoxDesc(position, size);
    desc.is_trigger = true;
    return world.CreateBody(desc);
}

// The two ids are not interchangeable: the trigger must come first.
inline int CountTrigger(const PhysicsEvents& events, TriggerEventType type, BodyId trigger,
                        BodyId other) {
    return int(std::count_if(events.triggers.begin(), events.triggers.end(),
                             [&](const TriggerEvent& e) {
                                 return e.type == type && e.trigger == trigger && e.other == other;
                             }));
}

}  // namespace engine::test
