#pragma once
// What the level triggers share: who counts as the player, how a one-shot trigger
// spends itself, and the check that a trigger can be entered at all.
namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace kestro {

// Level triggers react to the player's colliders alone.
bool IsPlayer(const engine::Collider& other);

// A trigger that fires once switches its own box collider off as its last step.
void SwitchOffOwnBoxCollider(const engine::Component& trigger);

// Reports a trigger whose object has no trigger collider, which the player could never enter.
void RequireTriggerCollider(const engine::Component& trigger);

}  // namespace kestro
