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
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/inventory_manager.h"
#include "player/inventory/kestro_pickup.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/weapon_view.h"
#include "player/lean_collider_damage.h"
#include "player/level_load_fade.h"
#include "player/number_text.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"
#include "player/start_look_at_target.h"
#include "player/third_camera.h"
#include "player/water_zone.h"
#include "player/weapon_behavior.h"
#include "player/weapon_camera_setting.h"

namespace kestro {

void RegisterPlayerTypes() {
    engine::RegisterInputTypes();
    RegisterEnemiesTypes();
    BaseInventoryItem::StaticType();
    CameraControl::StaticType();
    CameraTargetLook::StaticType();
    DrinkView::StaticType();
    EdgeClimbTrigger::StaticType();
    EdgeClimbTriggerActivate::StaticType();
    FPSPlayer::StaticType();
    FPSRigidBodyWalker::StaticType();
    Health_circle::StaticType();
    HealthkitView::StaticType();
    InputControl::StaticType();
    InventoryManager::StaticType();
    KeepForwardEdge::StaticType();
    LeanColliderDamage::StaticType();
    NumberText::StaticType();
    KestroPickup::StaticType();
    LevelLoadFade::StaticType();
    PlayerWeapons::StaticType();
    PuzzleView::StaticType();
    SmoothMouseLook::StaticType();
    StartLookAtTarget::StaticType();
    ThirdCamera::StaticType();
    WaterZone::StaticType();
    WeaponBehavior::StaticType();
    WeaponCameraSetting::StaticType();
    WeaponView::StaticType();
}

}  // namespace kestro
