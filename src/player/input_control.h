#pragma once
// The player's named input actions; switched off by the hub while a level starts.
// For now it reads the movement buttons and sticks and answers the hub's actions:
// the pause page, night vision and the video skip.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class InputService;
}

namespace kestro {

class GameManager;
class IngameMenu;

class InputControl : public engine::Component {
    KESTRO_COMPONENT(InputControl, engine::Component)

public:
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;  // never set here
    bool proneHold = false;
    bool sprintHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    float deadzone = 0.25f;  // radial dead zone of the sticks
    float moveX = 0.0f;      // movement for the walker
    float moveY = 0.0f;
    bool pause_menu_activated = false;  // the pause page is shown
    bool in_pause_transition = false;   // a show or hide of the pause page is under way
    bool PauseMenu = false;
    bool NightVision = false;
    bool BackToMainMenu = false;
    bool GenericYesPressed = false;
    bool GenericNoPressed = false;
    bool skipVideoPressed = false;
    engine::Ref<GameManager> gManager;
    engine::Ref<IngameMenu> ingameManager;

    void OnStart() override;
    void OnFrame() override;

private:
    void ReadMovement(const engine::InputService& input);
};

}  // namespace kestro
