#include "player/input_control.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "game_flow/game_manager.h"
#include "game_flow/helpers.h"
#include "game_flow/ui/ingame_menu.h"

namespace kestro {

KESTRO_REGISTER(InputControl)

void InputControl::Describe(engine::Describer<InputControl>& d) {
    d.Field("pause_menu_activated", &InputControl::pause_menu_activated)
        .Field("in_pause_transition", &InputControl::in_pause_transition)
        .Field("PauseMenu", &InputControl::PauseMenu)
        .Field("NightVision", &InputControl::NightVision)
        .Field("BackToMainMenu", &InputControl::BackToMainMenu)
        .Field("GenericYesPressed", &InputControl::GenericYesPressed)
        .Field("GenericNoPressed", &InputControl::GenericNoPressed)
        .Field("skipVideoPressed", &InputControl::skipVideoPressed)
        .Field("fireHold", &InputControl::fireHold)
        .Field("zoomHold", &InputControl::zoomHold)
        .Field("useHold", &InputControl::useHold)
        .Field("usePress", &InputControl::usePress)
        .Field("gManager", &InputControl::gManager)
        .Field("ingameManager", &InputControl::ingameManager);
}

void InputControl::OnStart() {
    gManager = GameManager::instance();
    if (gManager) ingameManager = gManager->pauseMenu;
}

void InputControl::OnFrame() {
    const auto* input = Object().GetWorld().GetService<engine::InputService>();
    if (input == nullptr) return;
    PauseMenu = input->GetButtonDown(Helpers::EVENT_PAUSE_MENU);
    NightVision = input->GetButtonDown(Helpers::EVENT_NIGHT_VISION);
    BackToMainMenu = input->GetButtonDown(Helpers::EVENT_BACK_TO_MAIN_MENU);
    GenericYesPressed = input->GetButtonDown(Helpers::EVENT_GENERIC_YES_PRESSED);
    GenericNoPressed = input->GetButtonDown(Helpers::EVENT_GENERIC_NO_PRESSED);
    skipVideoPressed = input->GetButtonDown("SkipVideo");

    GameManager* hub = gManager.Get();
    if (PauseMenu && !in_pause_transition)
        if (IngameMenu* page = ingameManager.Get()) {
            if (pause_menu_activated)
                page->ExitPauseMenu(BackToMainMenu);
            else
                page->ShowUI();
        }
    if (NightVision && hub != nullptr) hub->NightVisionToggle(false);
    if (skipVideoPressed && hub != nullptr) {
        hub->SubtitleDestroy();
        hub->LoadScene((hub->current_saved_game.current_level + 1) % Helpers::LEVEL_END, true, false, false);
        skipVideoPressed = false;
    }
}

}  // namespace kestro
