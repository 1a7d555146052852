/*
 * Registers the level component types with the engine by calling StaticType on each of them, once
 * the core types are in. The calls are made for their effect and their results are dropped. The
 * list is kept by hand, so a new level component that should be registered here needs both its
 * include and its own line.
 */
#include "levels/levels_registration.h"

#include "engine/core/core_registration.h"
#include "levels/auto_action.h"
#include "levels/base_interactable.h"
#include "levels/base_pickupable.h"
#include "levels/disabled_script.h"
#include "levels/door.h"
#include "levels/earth_quack_trigger.h"
#include "levels/in_game_loading.h"
#include "levels/kestro_animation_events.h"
#include "levels/kestro_event_system.h"
#include "levels/origin_of_tracking.h"
#include "levels/play_animator.h"
#include "levels/puzzle_system.h"
#include "levels/radio_message.h"
#include "levels/show_inventory.h"
#include "levels/sign_interactable_object.h"
#include "levels/simple_active_animator.h"
#include "levels/simple_active_object.h"
#include "levels/target_zone.h"
#include "levels/tracker_system.h"
#include "levels/trigger_active_animator.h"
#include "levels/trigger_active_object.h"
#include "levels/trigger_de_active_object.h"
#include "levels/trigger_sfx.h"
#include "levels/zone_active_object.h"
#include "levels/zoned_puzzle_animations.h"

namespace kestro {

// Core types go first, ahead of the level types that build on engine::Component.
void RegisterLevelsTypes() {
    engine::RegisterCoreTypes();
    AutoAction::StaticType();
    BaseInteractable::StaticType();
    DisabledScript::StaticType();
    Door::StaticType();
    EarthQuackTrigger::StaticType();
    InGameLoading::StaticType();
    KestroAnimationEvents::StaticType();
    KestroEventSystem::StaticType();
    // OriginOfTracking derives from TrackerSystem yet stands before it: the list runs
    // alphabetically, not base first.
    OriginOfTracking::StaticType();
    // Sorted under its nested namespace, hence its place between O and P.
    pickupables::BasePickupable::StaticType();
    PlayAnimator::StaticType();
    // Abstract bases such as this one are listed too, although no plain PuzzleSystem object can
    // exist.
    PuzzleSystem::StaticType();
    RadioMessage::StaticType();
    ShowInventory::StaticType();
    SignInteractableObject::StaticType();
    SimpleActiveAnimator::StaticType();
    SimpleActiveObject::StaticType();
    TargetZone::StaticType();
    TrackerSystem::StaticType();
    TriggerActiveAnimator::StaticType();
    TriggerActiveObject::StaticType();
    TriggerDeActiveObject::StaticType();
    TriggerSfx::StaticType();
    ZoneActiveObject::StaticType();
    ZonedPuzzleAnimations::StaticType();
}

}  // namespace kestro
