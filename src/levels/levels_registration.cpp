#include "levels/levels_registration.h"

#include "engine/core/core_registration.h"
#include "levels/auto_action.h"
#include "levels/base_interactable.h"
#include "levels/base_pickupable.h"
#include "levels/disabled_script.h"
#include "levels/door.h"
#include "levels/earth_quack_trigger.h"
#include "levels/kestro_animation_events.h"
#include "levels/kestro_event_system.h"
#include "levels/origin_of_tracking.h"
#include "levels/play_animator.h"
#include "levels/puzzle_system.h"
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

void RegisterLevelsTypes() {
    engine::RegisterCoreTypes();
    AutoAction::StaticType();
    BaseInteractable::StaticType();
    pickupables::BasePickupable::StaticType();
    DisabledScript::StaticType();
    Door::StaticType();
    EarthQuackTrigger::StaticType();
    KestroAnimationEvents::StaticType();
    KestroEventSystem::StaticType();
    OriginOfTracking::StaticType();
    PlayAnimator::StaticType();
    PuzzleSystem::StaticType();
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
