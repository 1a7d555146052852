#include "player/player_registration.h"

#include "enemies/enemies_registration.h"
#include "engine/input/input_registration.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/health_circle.h"
#include "player/input_control.h"
#include "player/inventory/kestro_pickup.h"
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/inventory_manager.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/weapon_view.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"

namespace kestro {

void RegisterPlayerTypes() {
    engine::RegisterInputTypes();
    RegisterEnemiesTypes();
    BaseInventoryItem::StaticType();
    CameraControl::StaticType();
    DrinkView::StaticType();
    FPSPlayer::StaticType();
    Health_circle::StaticType();
    HealthkitView::StaticType();
    InputControl::StaticType();
    InventoryManager::StaticType();
    KestroPickup::StaticType();
    PlayerWeapons::StaticType();
    PuzzleView::StaticType();
    SmoothMouseLook::StaticType();
    WeaponView::StaticType();
}

}  // namespace kestro
