#pragma once
// What the level triggers share: who counts as the player, how a one-shot trigger
// spends itself, and how bad scene data is named.
#include <string_view>

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace kestro {

// Level triggers react to the player's colliders alone.
bool IsPlayer(const engine::Collider& other);

// A trigger that fires once switches its own box collider off as its last step.
void SwitchOffOwnBoxCollider(const engine::Component& trigger);

// Logs a warning naming the component's type and object, e.g.
// "Door on 'Door': no Animation on its object". Callers report from OnStart, so each is named once.
void ReportSceneData(const engine::Component& component, std::string_view problem);

// Reports a trigger whose object has no trigger collider, which the player could never enter.
void RequireTriggerCollider(const engine::Component& trigger);

}  // namespace kestro
