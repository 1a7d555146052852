#pragma once
// The pause page, which is also the game-over page. Opening hides the HUD at
// once, shows the page after 1 s and stops game time at 1.5 s; closing resumes
// play, or leaves the level (to the main menu, or a restart after a game over).
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "game_flow/ui/base_ui_page.h"

namespace engine {
class TouchPanel;
}

namespace kestro {

class InputControl;

class IngameMenu : public BaseUIPage {
    KESTRO_COMPONENT(IngameMenu, BaseUIPage)

public:
    engine::Ref<engine::TouchPanel> touch_cp;
    engine::Ref<engine::Component> touch_cp_addon;
    engine::Ref<engine::TouchPanel> touch_cp_In;
    engine::Ref<engine::Component> touch_cp_addon_In;
    bool menu_is_up = false;
    bool is_game_over_menu = false;
    bool is_returning_to_MainMenu = false;
    engine::Ref<engine::SceneObject> inventory;

    void OnStart() override;

    void ShowUI() override;
    void HideUI() override;
    void StartAsGameOverMenu();
    void ExitPauseMenu(bool return_to_main_menu);
    // Cancels the opening still under way (the page shown at 1 s, time stopped at
    // 1.5 s), so that play goes on once the page is left or the level ends.
    void StopOpening();

private:
    engine::Routine ShowSequence();
    engine::Routine PauseSequence(float delay);
    // Looked up when first needed too: a page that starts inactive has not run its start.
    void FindTouchPanels();
    static InputControl* PlayerInput();

    engine::RoutineHandle show_routine_;
    engine::RoutineHandle pause_routine_;
};

}  // namespace kestro
