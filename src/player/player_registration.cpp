/*
 * Gathers the registration of the player's component types into one call. The input, enemy and
 * inventory groups go first through functions of their own, then the types named here one by one,
 * then the spell group. Naming a type here also makes this code refer to it, which matters in a
 * static library: a linker takes an object file from one only when something needs it.
 */
#include "player/player_registration.h"

#include "enemies/enemies_registration.h"
#include "engine/input/input_registration.h"
#include "player/camera_control.h"
#include "player/camera_target_look.h"
#include "player/edge_climb_trigger.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_circle.h"
#include "player/input_control.h"
#include "player/inventory/inventory_registration.h"
#include "player/lean_collider_damage.h"
#include "player/level_load_fade.h"
#include "player/number_text.h"
#include "player/pickup_night_vision.h"
#include "player/smooth_mouse_look.h"
#include "player/spell_registration.h"
#include "player/start_look_at_target.h"
#include "player/third_camera.h"
#include "player/water_zone.h"
#include "player/weapon_camera_setting.h"
#include "player/weapons/arrow_object.h"
#include "player/weapons/crafting_bench.h"
#include "player/weapons/explosive_object.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/projectile_pool.h"
#include "player/weapons/weapon_behavior.h"
#include "player/weapons/weapon_effects.h"
#include "player/weapons/weapon_view_model.h"

namespace kestro {

void RegisterPlayerTypes() {
    engine::RegisterInputTypes();
    RegisterEnemiesTypes();
    RegisterInventoryTypes();
    // The results of these calls are discarded; they are made for their effect alone.
    ArrowObject::StaticType();
    CameraControl::StaticType();
    CameraTargetLook::StaticType();
    CraftingBench::StaticType();
    EdgeClimbTrigger::StaticType();
    // No header above bears this type's name; it comes in through one of the others, as
    // KeepForwardEdge does.
    EdgeClimbTriggerActivate::StaticType();
    ExplosiveObject::StaticType();
    FPSPlayer::StaticType();
    FPSRigidBodyWalker::StaticType();
    Health_circle::StaticType();
    InputControl::StaticType();
    Ironsights::StaticType();
    KeepForwardEdge::StaticType();
    LeanColliderDamage::StaticType();
    NumberText::StaticType();
    LevelLoadFade::StaticType();
    PickupNightVision::StaticType();
    PlayerWeapons::StaticType();
    ProjectilePool::StaticType();
    SmoothMouseLook::StaticType();
    StartLookAtTarget::StaticType();
    ThirdCamera::StaticType();
    WaterZone::StaticType();
    WeaponBehavior::StaticType();
    WeaponCameraSetting::StaticType();
    WeaponEffects::StaticType();
    WeaponViewModel::StaticType();
    // PickupItemSpell isn't in the list above, although PickupNightVision, which shares its base
    // class, is.
    RegisterSpellTypes();
}

}  // namespace kestro
