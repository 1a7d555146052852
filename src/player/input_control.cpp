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
    d.Field("jumpHold", &InputControl::jumpHold)
        .Field("jumpPress", &InputControl::jumpPress)
        .Field("crouchHold", &InputControl::crouchHold)
        .Field("proneHold", &InputControl::proneHold)
        .Field("sprintHold", &InputControl::sprintHold)
        .Field("leanLeftHold", &InputControl::leanLeftHold)
        .Field("leanRightHold", &InputControl::leanRightHold)
        .Field("deadzone", &InputControl::deadzone)
        .Field("moveX", &InputControl::moveX)
        .Field("moveY", &InputControl::moveY)
        .Field("pause_menu_activated", &InputControl::pause_menu_activated)
        .Field("in_pause_transition", &InputControl::in_pause_transition)
        .Field("PauseMenu", &InputControl::PauseMenu)
        .Field("NightVision", &InputControl::NightVision)
        .Field("BackToMainMenu", &InputControl::BackToMainMenu)
        .Field("GenericYesPressed", &InputControl::GenericYesPressed)
        .Field("GenericNoPressed", &InputControl::GenericNoPressed)
        .Field("skipVideoPressed", &InputControl::skipVideoPressed)
        .Field("gManager", &InputControl::gManager)
        .Field("ingameManager", &InputControl::ingameManager);
}

void InputControl::OnStart() {
    gManager = GameManager::instance();
    if (gManager) ingameManager = gManager->pauseMenu;
}

void InputControl::ReadMovement(const engine::InputService& input) {
    const auto digital = [&](const char* negative, const char* positive) {
        const bool down = input.GetButton(negative), up = input.GetButton(positive);
        return down == up ? 0.0f : (up ? 1.0f : -1.0f);
    };
    engine::Vector2 stick(input.GetAxis("Joystick Move X"), input.GetAxis("Joystick Move Y"));
    const float length = glm::length(stick);
    stick = length < deadzone || length <= 1e-5f ? engine::Vector2(0.0f)
                                                  : stick / length * ((length - deadzone) / (1.0f - deadzone));
    moveX = digital("Left", "Right") + stick.x;
    moveY = digital("Back", "Forward") + stick.y;
    jumpHold = input.GetButton("Jump");
    jumpPress = input.GetButtonDown("Jump");
    proneHold = input.GetButton("Prone");
    sprintHold = input.GetButton("Sprint");
    leanLeftHold = input.GetButton("Lean Left");
    leanRightHold = input.GetButton("Lean Right");
}

void InputControl::OnFrame() {
    const auto* input = Object().GetWorld().GetService<engine::InputService>();
    if (input == nullptr) return;
    ReadMovement(*input);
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
