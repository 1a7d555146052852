/*
 * Opens and closes the pause page on timers. ShowUI starts two routines side by side, one for the
 * HUD and the page, one for the input flags and game time; StopOpening cancels both. ExitPauseMenu
 * undoes the pause, and the two menu flags tell HideUI and the hub whether play resumes, the map
 * restarts or the main menu loads.
 */
#include "game_flow/ui/ingame_menu.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/touch_panel.h"
#include "engine/ui/canvas.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/input_control.h"

namespace kestro {

KESTRO_REGISTER(IngameMenu)

void IngameMenu::Describe(engine::Describer<IngameMenu>& d) {
    d.Field("touch_cp", &IngameMenu::touch_cp)
        .Field("touch_cp_addon", &IngameMenu::touch_cp_addon)
        .Field("touch_cp_In", &IngameMenu::touch_cp_In)
        .Field("touch_cp_addon_In", &IngameMenu::touch_cp_addon_In)
        .Field("menu_is_up", &IngameMenu::menu_is_up)
        .Field("is_game_over_menu", &IngameMenu::is_game_over_menu)
        .Field("is_returning_to_MainMenu", &IngameMenu::is_returning_to_MainMenu)
        .Field("inventory", &IngameMenu::inventory)
        .Method("StartAsGameOverMenu", &IngameMenu::StartAsGameOverMenu)
        .Method("ExitPauseMenu", &IngameMenu::ExitPauseMenu);
}

void IngameMenu::OnStart() {
    BaseUIPage::OnStart();
    FindTouchPanels();
}

void IngameMenu::FindTouchPanels() {
    if (!touch_cp) {
        touch_cp = GetComponent<engine::TouchPanel>();
        touch_cp_addon = GetComponent<engine::Canvas>();
    }
    // The inventory is an object of its own, so its panel is looked up apart from the page's;
    // without an inventory the lookup is skipped.
    if (!touch_cp_In && inventory) {
        touch_cp_In = inventory->GetComponent<engine::TouchPanel>();
        touch_cp_addon_In = inventory->GetComponent<engine::Canvas>();
    }
}

InputControl* IngameMenu::PlayerInput() {
    GameManager* hub = GameManager::instance();
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    return player != nullptr ? player->InputComponent.Get() : nullptr;
}

void IngameMenu::ShowUI() {
    FindTouchPanels();
    // Stopping the earlier routines first keeps a single opening in flight: a second call restarts
    // both timers.
    StopRoutine(show_routine_);
    show_routine_ = StartRoutine(ShowSequence());
    StopRoutine(pause_routine_);
    pause_routine_ = StartRoutine(PauseSequence(1.5f));
    if (InputControl* input = PlayerInput()) input->in_pause_transition = true;
}

engine::Routine IngameMenu::ShowSequence() {
    if (GameManager* hub = GameManager::instance()) hub->ToggleHiddenHUDMode(false, true, true, true);
    co_await engine::Seconds(1.0f);
    BaseUIPage::ShowUI();
    if (GameManager* hub = GameManager::instance()) hub->AdjustCF2Canvas(touch_cp.Get(), touch_cp_addon.Get(), false);
}

engine::Routine IngameMenu::PauseSequence(float delay) {
    co_await engine::Seconds(1.0f);
    if (InputControl* input = PlayerInput()) input->pause_menu_activated = true;
    // The first second is already spent, so a delay of 1.5 leaves 0.5 s to wait here.
    co_await engine::Seconds(delay - 1.0f);
    engine::GameTime().time_scale = 0.0f;
    if (InputControl* input = PlayerInput()) input->in_pause_transition = false;
}

void IngameMenu::StartAsGameOverMenu() {
    is_game_over_menu = true;
    ShowUI();
}

void IngameMenu::StopOpening() {
    StopRoutine(show_routine_);
    StopRoutine(pause_routine_);
    // The cancelled PauseSequence can no longer clear this flag, so it is cleared here.
    if (InputControl* input = PlayerInput()) input->in_pause_transition = false;
}

void IngameMenu::ExitPauseMenu(bool return_to_main_menu) {
    StopOpening();
    engine::GameTime().time_scale = 1.0f;
    // Must be set before HideUI, which reads it to decide whether the HUD comes back.
    is_returning_to_MainMenu = return_to_main_menu;
    if (InputControl* input = PlayerInput()) input->pause_menu_activated = false;
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) {
        hub->AdjustCF2Canvas(touch_cp.Get(), touch_cp_addon.Get(), true);
        hub->AdjustCF2Canvas(touch_cp_In.Get(), touch_cp_addon_In.Get(), true);
    }
    HideUI();
    if (hub != nullptr) {
        // The main menu wins over a restart: leaving a game-over page with return_to_main_menu
        // true loads the menu. With neither set, no routine is started and play goes on.
        if (return_to_main_menu)
            hub->StartRoutine(hub->ReturnToMenu());
        else if (is_game_over_menu)
            hub->StartRoutine(hub->RestartMap());
    }
    // Cleared only after HideUI and the choice above have read them, so that the next opening is a
    // plain pause.
    is_game_over_menu = false;
    is_returning_to_MainMenu = false;
}

void IngameMenu::HideUI() {
    BaseUIPage::HideUI();
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    hub->AdjustCF2Canvas(touch_cp.Get(), touch_cp_addon.Get(), true);
    if (!is_game_over_menu && !is_returning_to_MainMenu) hub->ToggleHiddenHUDMode(true, true, true, true);
}

}  // namespace kestro
