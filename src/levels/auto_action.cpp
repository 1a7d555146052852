/*
 * OnStart reports a missing puzzle system, and the player's entry then calls Action on the one
 * that is set.
 */
#include "levels/auto_action.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"
#include "levels/puzzle_system.h"

namespace kestro {

KESTRO_REGISTER(AutoAction)

void AutoAction::Describe(engine::Describer<AutoAction>& d) { d.Field("_puzzleSystem", &AutoAction::_puzzleSystem); }

void AutoAction::OnStart() {
    RequireTriggerCollider(*this);
    if (!_puzzleSystem) engine::ReportSceneData(*this, "_puzzleSystem is empty");
}

void AutoAction::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (_puzzleSystem) _puzzleSystem->Action();
    // Reached even when no puzzle system is set, so the player's entry uses up the trigger either
    // way.
    SwitchOffOwnBoxCollider(*this);
}

}  // namespace kestro
