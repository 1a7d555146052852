#pragma once
// The player's named input actions, turned into plain fields once per frame;
// every other player component reads these fields, never the input itself.
// It also carries out the actions that reach beyond the player: the pause page,
// night vision, the map, the inventory, the puzzle items, auto-aim, the
// slow-motion burst and the video skip. Switched off by the hub while a level starts.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class InputService;
}

namespace kestro {

class FPSPlayer;
class GameManager;
class IngameMenu;
class InventoryManager;

class InputControl : public engine::Component {
    KESTRO_COMPONENT(InputControl, engine::Component)

public:
    static constexpr int kPuzzleItems = 12;

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    bool autoFire = false;
    bool autoFireArrow = false;
    bool slowMotionSpell = false;
    bool autoFireBow = false;  // held by the auto-arrow spell
    bool fireHold = false;
    bool firePress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;  // no action sets it
    bool proneHold = false;
    bool sprintHold = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool SlowMotionFXButton = false;
    bool menuPress = false;  // no action sets it
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0.0f;
    float moveYButton = 0.0f;
    float deadzone = 0.25f;
    engine::Vector2 moveInput{0.0f};
    engine::Vector2 lookInput{0.0f};
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool slow_motion_activated = false;  // the inventory is open
    bool pause_menu_activated = false;   // the pause page is shown
    bool in_pause_transition = false;    // a show or hide of the pause page is under way
    bool map_view_already_inited = false;
    bool PuzzleItem1Pressed = false;
    bool PuzzleItem2Pressed = false;
    bool PuzzleItem3Pressed = false;
    bool PuzzleItem4Pressed = false;
    bool PuzzleItem5Pressed = false;
    bool PuzzleItem6Pressed = false;
    bool PuzzleItem7Pressed = false;
    bool PuzzleItem8Pressed = false;
    bool PuzzleItem9Pressed = false;
    bool PuzzleItem10Pressed = false;
    bool PuzzleItem11Pressed = false;
    bool PuzzleItem12Pressed = false;
    int currentpuzzlesolution = -1;
    bool PauseMenu = false;
    bool NightVision = false;
    bool BackToMainMenu = false;
    bool GenericYesPressed = false;
    bool GenericNoPressed = false;
    bool map_view = false;
    bool inventoryPress = false;
    bool autoAimPressed = false;
    bool skipVideoPressed = false;
    bool maxPayneMode = false;
    bool inMaxPayneMode = false;
    engine::RoutineHandle maxPayneRoutine;
    engine::Ref<GameManager> gManager;
    engine::Ref<InventoryManager> inventory;
    engine::Ref<IngameMenu> ingameManager;

    // A stick value after a radial dead zone, rescaled so the zone's edge is 0 and full deflection 1.
    static engine::Vector2 ApplyDeadzone(engine::Vector2 stick, float deadzone);
    // The look stick's turn for this frame: it grows with the square of the deflection.
    static float AccelerateInput(float input);

    void OnStart() override;
    void OnFrame() override;
    // Nothing stays held or pressed while the hub has the input switched off.
    void OnDisable() override;

private:
    // Per direction-pad axis: the holds and presses of its two directions.
    struct DpadAxis {
        bool* negativeHold;
        bool* positiveHold;
        bool* negativePress;
        bool* positivePress;
        bool negativeSeen = false;  // the press of the hold has been given
        bool positiveSeen = false;
    };

    void ReadMovementAndLook(const engine::InputService& input);
    void ReadButtons(const engine::InputService& input);
    void ReadDpad(float value, DpadAxis& axis);
    void ReadPuzzleItems(const engine::InputService& input);
    bool* PuzzleItemPressed(int index);
    void UsePuzzleItem();
    void RunHubActions();
    void ToggleMaxPayneMode(GameManager& hub);
    void ClearActions();
    engine::Routine MaxPayneBurst();

    DpadAxis dpadX_{&xboxDpadLeftHold, &xboxDpadRightHold, &xboxDpadLeftPress, &xboxDpadRightPress};
    DpadAxis dpadY_{&xboxDpadDownHold, &xboxDpadUpHold, &xboxDpadDownPress, &xboxDpadUpPress};
};

}  // namespace kestro
