#pragma once
// The player's named input actions; switched off by the hub while a level starts.
// For now it answers the hub's actions: the pause page, night vision and the video skip.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class GameManager;
class IngameMenu;

class InputControl : public engine::Component {
    KESTRO_COMPONENT(InputControl, engine::Component)

public:
    bool pause_menu_activated = false;  // the pause page is shown
    bool in_pause_transition = false;   // a show or hide of the pause page is under way
    bool PauseMenu = false;
    bool NightVision = false;
    bool BackToMainMenu = false;
    bool GenericYesPressed = false;
    bool GenericNoPressed = false;
    bool skipVideoPressed = false;
    bool fireHold = false;
    bool zoomHold = false;
    bool useHold = false;
    bool usePress = false;
    engine::Ref<GameManager> gManager;
    engine::Ref<IngameMenu> ingameManager;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace kestro
