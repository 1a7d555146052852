/*
 * Brings the registration of component types together in one call. The engine modules come first,
 * then the game's enemies, levels, player and results through a function each, and last the types
 * of this folder through their own StaticType. Nothing is stored here and no flag marks a finished
 * run, so calling it again is harmless only as long as the called functions accept repeated calls.
 */
#include "game_flow/game_flow_registration.h"

#include "enemies/enemies_registration.h"
#include "engine/animation/animation_registration.h"
#include "engine/audio/audio_registration.h"
#include "engine/navigation/navigation_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/scene/scene_registration.h"
#include "engine/ui/ui_registration.h"
#include "game_flow/ambien_manager.h"
#include "game_flow/audio_controller.h"
#include "game_flow/audio_manager.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/bring_up_hud.h"
#include "game_flow/checkpoint.h"
#include "game_flow/crash_reporting.h"
#include "game_flow/game_manager.h"
#include "game_flow/gameplay_ins_manager.h"
#include "game_flow/load_fade_helper.h"
#include "game_flow/loading_screen_manager.h"
#include "game_flow/object_pool.h"
#include "game_flow/prison_save.h"
#include "game_flow/results_registration.h"
#include "game_flow/save_data_ex.h"
#include "game_flow/save_data_menu.h"
#include "game_flow/save_data_prison.h"
#include "game_flow/save_ui_indicator.h"
#include "game_flow/score_manager.h"
#include "game_flow/splash_screen.h"
#include "game_flow/ui/base_ui_element.h"
#include "game_flow/ui/base_ui_page.h"
#include "game_flow/ui/custom_controller.h"
#include "game_flow/ui/difficulity_auto_aim.h"
#include "game_flow/ui/generic_modal.h"
#include "game_flow/ui/hud_manager.h"
#include "game_flow/ui/ingame_menu.h"
#include "game_flow/ui/item_pickup_event.h"
#include "game_flow/ui/main_menu_ui.h"
#include "game_flow/ui/map_manager.h"
#include "game_flow/ui/page_visibility.h"
#include "game_flow/ui/set_controller.h"
#include "game_flow/ui/settings_menu.h"
#include "levels/levels_registration.h"
#include "player/player_registration.h"

namespace kestro {

void RegisterGameFlowTypes() {
    // A further engine module whose components appear in scenes needs its include above and its
    // call in this block.
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterSceneTypes();
    engine::RegisterUiTypes();
    // These groups list their types in functions of their own, so a new enemy, level, player or
    // results component is added there and not here.
    RegisterEnemiesTypes();
    RegisterLevelsTypes();
    RegisterPlayerTypes();
    RegisterResultsTypes();
    // The returned values are dropped; the calls are made for their effect. The list is
    // alphabetical, which makes a forgotten type easy to spot: a new component of this folder
    // needs its include and a line here.
    AmbienManager::StaticType();
    AudioController::StaticType();
    AudioManager::StaticType();
    BaseSceneGameplay::StaticType();
    BaseUIElement::StaticType();
    BaseUIPage::StaticType();
    BringUpHUD::StaticType();
    Checkpoint::StaticType();
    CrashReporting::StaticType();
    CustomController::StaticType();
    DifficulityAutoAim::StaticType();
    GameManager::StaticType();
    GameplayInsManager::StaticType();
    GenericModal::StaticType();
    HUDManager::StaticType();
    IngameMenu::StaticType();
    ItemPickupEvent::StaticType();
    LoadFadeHelper::StaticType();
    LoadingScreenManager::StaticType();
    MainMenuUI::StaticType();
    MapManager::StaticType();
    ObjectPool::StaticType();
    PageVisibility::StaticType();
    PrisonSave::StaticType();
    SaveDataEx::StaticType();
    SaveDataMenu::StaticType();
    SaveDataPrison::StaticType();
    SaveUIIndicator::StaticType();
    ScoreManager::StaticType();
    SetController::StaticType();
    SettingsMenu::StaticType();
    SplashScreen::StaticType();
}

}  // namespace kestro
