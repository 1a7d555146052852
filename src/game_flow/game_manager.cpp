/*
 * Keeps one hub across scene loads and steers the game's flow through it. Startup loads the
 * progress record and applies its settings; new game, story, restart and return to menu all lead
 * to LoadScene, which updates and saves the record, ends the running level and hands over to the
 * loading screen. The shared state is current_saved_game, whose current_level decides which level
 * loads. Callers of instance() have to expect null until a hub has been created.
 */
#include "game_flow/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/window/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game_flow/helpers.h"
#include "game_flow/loading_screen_manager.h"
#include "game_flow/score_manager.h"
#include "game_flow/ui/ingame_menu.h"
#include "game_flow/ui/main_menu_ui.h"
#include "game_flow/ui/map_manager.h"
#include "player/fps_player.h"
#include "player/inventory/inventory_manager.h"

namespace kestro {
namespace {

// Loading this index neither advances nor saves (the level before the last one).
constexpr int kLevelWithoutProgress = 19;

}  // namespace

engine::Ref<GameManager> GameManager::_instance;

GameManager* GameManager::instance() { return _instance.Get(); }

FPSPlayer* GameManager::RFPSPlayer() const { return _rfpsplayer.Get(); }

// Asking for the map also switches its object on, so a call is not a mere query.
MapManager* GameManager::map() {
    MapManager* manager = _map.Get();
    if (manager != nullptr && !manager->Object().ActiveSelf()) manager->Object().SetActive(true);
    return manager;
}

void GameManager::OnCreate() { InitializeGame(); }

void GameManager::InitializeGame() {
    if (_instance) {
        // Scene 1 loaded again: the first hub and its record stay.
        engine::Destroy(&Object());
        return;
    }
    _instance = engine::Ref<GameManager>(this);
    scoreManager = GetComponent<ScoreManager>();
    Object().GetWorld().KeepAcrossLoads(Object());
    engine::Screen::SetNeverSleep(true);

    // Has to come before PregameCustomizations, which may set the record's current level; a later
    // load would overwrite it.
    current_saved_game = saveManager.LoadGame();
    ApplyGraphicSettings();
    ApplyMasterVolume();
    PregameCustomizations();
    ApplyDifficulty();

    if (isEnglish)
        for (engine::Text* text : {subText.Get(), subTextInteract.Get()})
            if (text != nullptr) text->font = defFont;

    GetRotateSensitivity();
    // Anything below 1 is replaced: 0 and 0.5 both become 3, while 1 stays.
    if (rotateSensitivity < 1.0f) rotateSensitivity = 3.0f;

    PlaceHUDButtons();
}

void GameManager::PregameCustomizations() {
    const int active = ActiveBuildIndex();
    if (active == Helpers::LEVEL_MAIN_MENU) {
        if (HUD) HUD->SetActive(false);
        if (Main_UI) Main_UI->SetActive(true);
        if (mainMenu) mainMenu->ShowUI();
        return;
    }
    // A level scene started directly, with a hub of its own.
    current_saved_game.SetCurrentLevel(active);
    if (HUD) HUD->SetActive(true);
    if (Main_UI) Main_UI->SetActive(false);
}

// After finishing level 5, ContinueTheStory passes index 5 with all flags set: the record moves
// on, is saved, the level ends, and the loading screen gets the record's new level although index
// is still 5. The main menu index blocks only the advance, so a return to the menu could still
// save.
void GameManager::LoadScene(int index, bool need_to_increase_scene_number, bool need_to_terminate_a_previous_level,
                            bool need_to_save_game) {
    if (need_to_increase_scene_number && index != Helpers::LEVEL_MAIN_MENU && index != kLevelWithoutProgress)
        current_saved_game.IncreaseLevel().RemoveOldCheckpointOnNewLevel();
    // Saved before the level ends, while it still counts as played.
    if (need_to_save_game && index != kLevelWithoutProgress) SaveGameProgression(current_saved_game);
    if (need_to_terminate_a_previous_level) EndCurrentLevel();

    // A pause page still opening would stop time under the loading screen.
    if (pauseMenu) pauseMenu->StopOpening();
    Hide_ingame_UI_On_Unload();
    if (loadScreenManager) loadScreenManager->Object().SetActive(true);

    if (index == Helpers::LEVEL_MAIN_MENU) {
        // Runs on the hub, which outlives the scene change.
        StartRoutine(LoadGameMainPage());
    } else if (loadScreenManager) {
        // Always the record's level, never `index` itself.
        loadScreenManager->StartLoadingLevel(current_saved_game.current_level);
    } else {
        engine::Log::Error("GameManager: no loading screen to load build index " +
                           std::to_string(current_saved_game.current_level));
    }
}

void GameManager::ContinueTheStory(bool this_is_the_first_scene_we_are_loading, bool need_to_save,
                                   bool need_to_increase_level) {
    if (current_saved_game.current_level >= 0) {
        LoadScene(current_saved_game.current_level, need_to_increase_level, !this_is_the_first_scene_we_are_loading,
                  need_to_save);
        return;
    }
    // Never played: the first level, without advancing or saving.
    current_saved_game.current_level = Helpers::LEVEL_ZERO;
    LoadScene(Helpers::LEVEL_ZERO, false, !this_is_the_first_scene_we_are_loading, false);
}

void GameManager::NewGame() {
    GameProgressionRecord fresh = SaveManager::NewRecord();
    // The player's settings are the one part of the old record that survives.
    fresh.game_settings = current_saved_game.game_settings;
    current_saved_game = fresh;
    // What the hub carries for the running game starts over with it.
    hasMap = false;
    kitHealthAmount = 0;
    bottleWaterAmount = 0;
    limitMaxPayneMode = 3;
    last_weapon_held = -1;
    comfort_zone_weapon = -1;

    // Disposal goes first, so that it cannot take the fresh record with it.
    saveManager.DisposeOldSavedData();
    saveManager.SaveGame(&current_saved_game);
    // If the fresh record's level is negative, ContinueTheStory sets LEVEL_ZERO in memory only;
    // the save just written keeps the negative level.
    ContinueTheStory(true, false, false);
}

engine::Routine GameManager::RestartMap() {
    co_await engine::Seconds(1.0f);
    // The index only tells a level from the menu here; what reloads is the record's current level,
    // neither advanced nor saved.
    LoadScene(ActiveBuildIndex(), false, true, false);
}

engine::Routine GameManager::ReturnToMenu() {
    co_await engine::Seconds(1.0f);
    LoadScene(Helpers::LEVEL_MAIN_MENU, false, true, false);
}

// Waits for the menu scene's load, then until the loading screen clears its success flag or is
// gone, then 6 s more. Only after that is the menu unlocked, enabled and shown.
engine::Routine GameManager::LoadGameMainPage() {
    engine::Ref<LoadingScreenManager> loading = loadScreenManager;
    if (loading) co_await loading->StartLoadingLevelCr(Helpers::LEVEL_MAIN_MENU);
    while (loading && loading->loaded_lastScene_successfully) co_await engine::NextFrame();
    co_await engine::Seconds(6.0f);
    if (MainMenuUI* menu = mainMenu.Get()) {
        menu->load_locked = false;
        menu->SetEnabled(true);
        menu->ShowUI();
    }
}

void GameManager::Hide_ingame_UI_On_Unload() {
    if (HUD) HUD->SetActive(false);
    if (Main_UI) Main_UI->SetActive(true);
    // Switched off one by one, not just through HUD, so turning HUD on again does not bring the
    // groups back by itself.
    for (const auto& group : in_game_UI)
        if (group) group->Object().SetActive(false);
}

// Resets the hub's flags and references but destroys nothing. RFPSPlayer() returns null
// afterwards, so DestoryCurrentEnemy has an effect only before this.
void GameManager::EndCurrentLevel() {
    scene_is_being_played = false;
    can_player_fire = false;
    current_scene_gameplay.Reset();
    _rfpsplayer.Reset();
}

void GameManager::DestoryCurrentEnemy() {
    if (FPSPlayer* player = RFPSPlayer())
        if (NPCRegistry* registry = player->NPCRegistryComponent.Get()) registry->UnregisterAllNpc();
}

void GameManager::SaveGameProgression(GameProgressionRecord& record) {
    // Outside a played level the inventory is not copied, and the record is saved with the items
    // it already holds.
    if (scene_is_being_played)
        if (InventoryManager* inventory = inventoryManager.Get()) inventory->SaveItemsToGameRecord();
    saveManager.SaveGame(&record);
}

void GameManager::LoadGameProgression() {
    if (InventoryManager* inventory = inventoryManager.Get()) inventory->LoadSavedData();
}

int GameManager::ActiveBuildIndex() const {
    const auto* scenes = Object().GetWorld().GetService<engine::SceneManager>();
    // -1 stands for a world without a scene manager.
    return scenes != nullptr ? scenes->ActiveSceneIndex() : -1;
}

}  // namespace kestro
