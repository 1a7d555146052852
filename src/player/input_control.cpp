/*
 * Turns the input service's actions into plain fields once per frame for other components to read,
 * and carries out the actions that concern the hub, its pages and the player's special modes. Each
 * frame reads movement, buttons and puzzle keys first and acts on them afterwards, so the actions
 * see this frame's presses. Nothing is acted on without an input service or a player, or while the
 * player is restarting. Open pages and the timed burst are kept as state across frames, apart from
 * the key fields, and disabling the component clears only the latter.
 */
#include "player/input_control.h"

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/ui/image.h"
#include "game_flow/game_manager.h"
#include "game_flow/helpers.h"
#include "game_flow/ui/ingame_menu.h"
#include "game_flow/ui/map_manager.h"
#include "levels/zoned_puzzle_animations.h"
#include "player/fps_player.h"
#include "player/inventory/inventory_manager.h"

namespace kestro {

KESTRO_REGISTER(InputControl)

void InputControl::Describe(engine::Describer<InputControl>& d) {
    using C = InputControl;
    // Each string is separate from the member pointer beside it, and the compiler does not check
    // that they agree. The d-pad trackers and the burst's routine handle are working state and are
    // not listed.
    d.Field("FPSPlayerComponent", &C::FPSPlayerComponent)
        .Field("autoFire", &C::autoFire)
        .Field("autoFireArrow", &C::autoFireArrow)
        .Field("slowMotionSpell", &C::slowMotionSpell)
        .Field("autoFireBow", &C::autoFireBow)
        .Field("fireHold", &C::fireHold)
        .Field("firePress", &C::firePress)
        .Field("reloadPress", &C::reloadPress)
        .Field("fireModePress", &C::fireModePress)
        .Field("jumpHold", &C::jumpHold)
        .Field("jumpPress", &C::jumpPress)
        .Field("crouchHold", &C::crouchHold)
        .Field("proneHold", &C::proneHold)
        .Field("sprintHold", &C::sprintHold)
        .Field("zoomHold", &C::zoomHold)
        .Field("zoomPress", &C::zoomPress)
        .Field("leanLeftHold", &C::leanLeftHold)
        .Field("leanRightHold", &C::leanRightHold)
        .Field("useHold", &C::useHold)
        .Field("usePress", &C::usePress)
        .Field("usePressUp", &C::usePressUp)
        .Field("toggleCameraHold", &C::toggleCameraHold)
        .Field("toggleCameraDown", &C::toggleCameraDown)
        .Field("grenadeHold", &C::grenadeHold)
        .Field("deadzonePress", &C::deadzonePress)
        .Field("meleePress", &C::meleePress)
        .Field("flashlightPress", &C::flashlightPress)
        .Field("holsterPress", &C::holsterPress)
        .Field("dropPress", &C::dropPress)
        .Field("SlowMotionFXButton", &C::SlowMotionFXButton)
        .Field("menuPress", &C::menuPress)
        .Field("pausePress", &C::pausePress)
        .Field("selectNextPress", &C::selectNextPress)
        .Field("selectPrevPress", &C::selectPrevPress)
        .Field("selectGrenPress", &C::selectGrenPress)
        .Field("selectWeap1Press", &C::selectWeap1Press)
        .Field("selectWeap2Press", &C::selectWeap2Press)
        .Field("selectWeap3Press", &C::selectWeap3Press)
        .Field("selectWeap4Press", &C::selectWeap4Press)
        .Field("selectWeap5Press", &C::selectWeap5Press)
        .Field("selectWeap6Press", &C::selectWeap6Press)
        .Field("selectWeap7Press", &C::selectWeap7Press)
        .Field("selectWeap8Press", &C::selectWeap8Press)
        .Field("selectWeap9Press", &C::selectWeap9Press)
        .Field("selectWeap0Press", &C::selectWeap0Press)
        .Field("leftHold", &C::leftHold)
        .Field("rightHold", &C::rightHold)
        .Field("forwardHold", &C::forwardHold)
        .Field("backHold", &C::backHold)
        .Field("moveXButton", &C::moveXButton)
        .Field("moveYButton", &C::moveYButton)
        .Field("deadzone", &C::deadzone)
        .Field("moveInput", &C::moveInput)
        .Field("lookInput", &C::lookInput)
        .Field("moveX", &C::moveX)
        .Field("moveY", &C::moveY)
        .Field("lookX", &C::lookX)
        .Field("lookY", &C::lookY)
        .Field("xboxDpadLeftHold", &C::xboxDpadLeftHold)
        .Field("xboxDpadRightHold", &C::xboxDpadRightHold)
        .Field("xboxDpadUpHold", &C::xboxDpadUpHold)
        .Field("xboxDpadDownHold", &C::xboxDpadDownHold)
        .Field("xboxDpadLeftPress", &C::xboxDpadLeftPress)
        .Field("xboxDpadRightPress", &C::xboxDpadRightPress)
        .Field("xboxDpadUpPress", &C::xboxDpadUpPress)
        .Field("xboxDpadDownPress", &C::xboxDpadDownPress)
        .Field("slow_motion_activated", &C::slow_motion_activated)
        .Field("pause_menu_activated", &C::pause_menu_activated)
        .Field("in_pause_transition", &C::in_pause_transition)
        .Field("map_view_already_inited", &C::map_view_already_inited)
        .Field("PuzzleItem1Pressed", &C::PuzzleItem1Pressed)
        .Field("PuzzleItem2Pressed", &C::PuzzleItem2Pressed)
        .Field("PuzzleItem3Pressed", &C::PuzzleItem3Pressed)
        .Field("PuzzleItem4Pressed", &C::PuzzleItem4Pressed)
        .Field("PuzzleItem5Pressed", &C::PuzzleItem5Pressed)
        .Field("PuzzleItem6Pressed", &C::PuzzleItem6Pressed)
        .Field("PuzzleItem7Pressed", &C::PuzzleItem7Pressed)
        .Field("PuzzleItem8Pressed", &C::PuzzleItem8Pressed)
        .Field("PuzzleItem9Pressed", &C::PuzzleItem9Pressed)
        .Field("PuzzleItem10Pressed", &C::PuzzleItem10Pressed)
        .Field("PuzzleItem11Pressed", &C::PuzzleItem11Pressed)
        .Field("PuzzleItem12Pressed", &C::PuzzleItem12Pressed)
        .Field("currentpuzzlesolution", &C::currentpuzzlesolution)
        .Field("PauseMenu", &C::PauseMenu)
        .Field("NightVision", &C::NightVision)
        .Field("BackToMainMenu", &C::BackToMainMenu)
        .Field("GenericYesPressed", &C::GenericYesPressed)
        .Field("GenericNoPressed", &C::GenericNoPressed)
        .Field("map_view", &C::map_view)
        .Field("inventoryPress", &C::inventoryPress)
        .Field("autoAimPressed", &C::autoAimPressed)
        .Field("skipVideoPressed", &C::skipVideoPressed)
        .Field("maxPayneMode", &C::maxPayneMode)
        .Field("inMaxPayneMode", &C::inMaxPayneMode)
        .Field("gManager", &C::gManager)
        .Field("inventory", &C::inventory)
        .Field("ingameManager", &C::ingameManager);
}

// Drops a stick deflection shorter than the zone and stretches the rest, so that movement starts
// from zero at the edge instead of jumping. With a zone of 0.25, a length of 0.625 gives 0.375 /
// 0.75 = 0.5, and a length of 1 stays 1. The zone must be below 1, or the division fails.
engine::Vector2 InputControl::ApplyDeadzone(engine::Vector2 stick, float zone) {
    const float length = glm::length(stick);
    // Written as a negated test so that a length that is not a number also ends up as zero.
    if (!(length >= zone)) return engine::Vector2(0.0f);
    // With a zone of 0 a centred stick gets this far, and dividing by its zero length would spoil
    // the result.
    const engine::Vector2 direction = length > 1e-5f ? stick / length : engine::Vector2(0.0f);
    return direction * ((length - zone) / (1.0f - zone));
}

float InputControl::AccelerateInput(float input) {
    // The 0.25 and the 4 cancel out, leaving the input times its own size: half a stick turns at a
    // quarter of full rate, and the sign is kept. The time factor is 1 at 60 frames per second and
    // 2 at 30, so the turn per second stays the same.
    return input * 0.25f * (std::fabs(input) * 4.0f) * engine::GameTime().smooth_delta_time * 60.0f;
}

void InputControl::OnStart() {
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    gManager = GameManager::instance();
    // The player is fetched before this check, so movement and buttons still work without a hub.
    // The inventory and pause page then stay unset, and their users test for that.
    if (!gManager) return;
    inventory = gManager->inventoryManager;
    ingameManager = gManager->pauseMenu;
}

void InputControl::OnFrame() {
    const auto* input = Object().GetWorld().GetService<engine::InputService>();
    if (input == nullptr) return;
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        // Only the fire hold is dropped here, so a weapon does not keep firing through a restart.
        // The other fields keep what the last full frame read.
        fireHold = false;
        return;
    }
    ReadMovementAndLook(*input);
    ReadButtons(*input);
    ReadPuzzleItems(*input);
    // Must follow ReadPuzzleItems, which picks the item for this frame. It also runs before the
    // inventory key is handled, so that key sees whether the page has just been closed.
    UsePuzzleItem();
    RunHubActions();
}

// OnFrame no longer refreshes the fields once the component is off, so a key held at that moment
// would otherwise stay held for every reader.
void InputControl::OnDisable() { ClearActions(); }

void InputControl::ReadMovementAndLook(const engine::InputService& input) {
    leftHold = input.GetButton("Left");
    rightHold = input.GetButton("Right");
    forwardHold = input.GetButton("Forward");
    backHold = input.GetButton("Back");
    // Equal flags mean neither key or both, and in both cases the result is 0, so opposite keys
    // cancel out. Left alone gives -1 and right alone gives 1.
    moveXButton = leftHold == rightHold ? 0.0f : (leftHold ? -1.0f : 1.0f);
    moveYButton = forwardHold == backHold ? 0.0f : (forwardHold ? 1.0f : -1.0f);

    moveInput = ApplyDeadzone({input.GetAxis("Joystick Move X"), input.GetAxis("Joystick Move Y")}, deadzone);
    lookInput = ApplyDeadzone({input.GetAxis("Joystick Look X"), input.GetAxis("Joystick Look Y")}, deadzone);
    // Keys and stick are added without a limit, so a key together with a fully pushed stick gives
    // 2.
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    // The mouse value is already the movement of this frame and is added as it is. A stick gives a
    // position, which AccelerateInput first turns into an amount for the frame.
    lookX = input.GetAxisRaw("Mouse X") + AccelerateInput(lookInput.x);
    lookY = input.GetAxisRaw("Mouse Y") + AccelerateInput(lookInput.y);

    // The bow's flag counts as a held fire button for as long as it is set. A trigger has to pass
    // 0.1, so slight pressure does not fire.
    fireHold = input.GetAxisRaw("Xbox R Trigger") > 0.1f || input.GetButton("Fire") || autoFireBow;
    zoomHold = input.GetAxisRaw("Xbox L Trigger") > 0.1f || input.GetButton("Zoom");
    ReadDpad(input.GetAxis("Xbox Dpad X"), dpadX_);
    ReadDpad(input.GetAxis("Xbox Dpad Y"), dpadY_);
}

// Makes button-like flags from an axis value. The axis record points at the public hold and press
// fields, so one routine serves both d-pad axes. With the value at 1 for two frames, hold is true
// in both and press only in the first.
void InputControl::ReadDpad(float value, DpadAxis& axis) {
    const auto hold = [](bool* held, bool* press, bool& seen, bool* opposite) {
        *held = true;
        *opposite = false;
        *press = !seen;
        // Set after press has been worked out from it; the other way round, press would never be
        // true.
        seen = true;
    };
    if (value > 0.0f) {
        hold(axis.positiveHold, axis.positivePress, axis.positiveSeen, axis.negativeHold);
    } else if (value < 0.0f) {
        hold(axis.negativeHold, axis.negativePress, axis.negativeSeen, axis.positiveHold);
    } else {
        *axis.negativeHold = *axis.positiveHold = *axis.negativePress = *axis.positivePress = false;
        // Back at the centre, both directions are armed again, so the next push counts as a new
        // press.
        axis.negativeSeen = axis.positiveSeen = false;
    }
}

// Hold fields follow the button for as long as it is down, press fields mark the frame it goes
// down, and usePressUp the frame it is let go. Every value is overwritten on each call, so a press
// that nobody reads in its frame is lost.
void InputControl::ReadButtons(const engine::InputService& input) {
    firePress = input.GetButtonDown("Fire");
    zoomPress = input.GetButtonDown("Zoom");
    reloadPress = input.GetButtonDown("Reload");
    fireModePress = input.GetButtonDown("Fire Mode");
    jumpHold = input.GetButton("Jump");
    jumpPress = input.GetButtonDown("Jump");
    proneHold = input.GetButton("Prone");
    sprintHold = input.GetButton("Sprint");
    leanLeftHold = input.GetButton("Lean Left");
    leanRightHold = input.GetButton("Lean Right");
    useHold = input.GetButton("Use");
    usePress = input.GetButtonDown("Use");
    usePressUp = input.GetButtonUp("Use");
    toggleCameraHold = input.GetButton("Toggle Camera");
    toggleCameraDown = input.GetButtonDown("Toggle Camera");
    grenadeHold = input.GetButton("Throw Grenade");
    meleePress = input.GetButtonDown("Melee Attack");
    flashlightPress = input.GetButtonDown("Toggle Flashlight");
    holsterPress = input.GetButtonDown("Holster Weapon");
    dropPress = input.GetButtonDown("Drop Weapon");
    SlowMotionFXButton = input.GetButtonDown("Bullet Time");
    deadzonePress = input.GetButtonDown("Toggle Deadzone Aiming");
    pausePress = input.GetButtonDown("Pause");
    selectNextPress = input.GetButtonDown("Select Next Weapon");
    selectPrevPress = input.GetButtonDown("Select Previous Weapon");
    selectGrenPress = input.GetButtonDown("Select Next Grenade");
    constexpr std::string_view kSelectWeapon[] = {"Select Weapon 0", "Select Weapon 1", "Select Weapon 2",
                                                  "Select Weapon 3", "Select Weapon 4", "Select Weapon 5",
                                                  "Select Weapon 6", "Select Weapon 7", "Select Weapon 8",
                                                  "Select Weapon 9"};
    // Must keep the same order as the names above, since the loop pairs them by index. Slot 0 is
    // weapon 0, so the index equals the digit in the action name.
    bool* const select[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                            &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                            &selectWeap8Press, &selectWeap9Press};
    for (size_t number = 0; number < std::size(kSelectWeapon); ++number)
        *select[number] = input.GetButtonDown(kSelectWeapon[number]);
    autoFire = input.GetButtonDown("SpellAutoFire");
    slowMotionSpell = input.GetButtonDown("SpellSlowMotion");
    autoFireArrow = input.GetButtonDown("AutoFireArrow");
    // The action names behind these constants must match entries in the action table.
    PauseMenu = input.GetButtonDown(Helpers::EVENT_PAUSE_MENU);
    NightVision = input.GetButtonDown(Helpers::EVENT_NIGHT_VISION);
    BackToMainMenu = input.GetButtonDown(Helpers::EVENT_BACK_TO_MAIN_MENU);
    GenericYesPressed = input.GetButtonDown(Helpers::EVENT_GENERIC_YES_PRESSED);
    GenericNoPressed = input.GetButtonDown(Helpers::EVENT_GENERIC_NO_PRESSED);
    map_view = input.GetButtonDown(Helpers::EVENT_MAP_VIEW);
    inventoryPress = input.GetButtonDown(Helpers::EVENT_INVENTORY);
    autoAimPressed = input.GetButtonDown("AutoAim");
    maxPayneMode = input.GetButtonDown("MaxPayne");
    skipVideoPressed = input.GetButtonDown("SkipVideo");
}

// Maps an index from 0 to a field numbered from 1, so index 0 is PuzzleItem1Pressed. The index is
// not checked and must stay below kPuzzleItems.
bool* InputControl::PuzzleItemPressed(int index) {
    bool* const pressed[kPuzzleItems] = {&PuzzleItem1Pressed, &PuzzleItem2Pressed,  &PuzzleItem3Pressed,
                                         &PuzzleItem4Pressed, &PuzzleItem5Pressed,  &PuzzleItem6Pressed,
                                         &PuzzleItem7Pressed, &PuzzleItem8Pressed,  &PuzzleItem9Pressed,
                                         &PuzzleItem10Pressed, &PuzzleItem11Pressed, &PuzzleItem12Pressed};
    return pressed[index];
}

void InputControl::ReadPuzzleItems(const engine::InputService& input) {
    constexpr std::string_view kPuzzleItemActions[kPuzzleItems] = {
        Helpers::EVENT_PUZZLE_1, Helpers::EVENT_PUZZLE_2,  Helpers::EVENT_PUZZLE_3,  Helpers::EVENT_PUZZLE_4,
        Helpers::EVENT_PUZZLE_5, Helpers::EVENT_PUZZLE_6,  Helpers::EVENT_PUZZLE_7,  Helpers::EVENT_PUZZLE_8,
        Helpers::EVENT_PUZZLE_9, Helpers::EVENT_PUZZLE_10, Helpers::EVENT_PUZZLE_11, Helpers::EVENT_PUZZLE_12};
    // -1 stands for no item, as 0 is a real one. It is reset each frame, so one press is used
    // once.
    currentpuzzlesolution = -1;
    for (int index = 0; index < kPuzzleItems; ++index) {
        bool& pressed = *PuzzleItemPressed(index);
        pressed = input.GetButtonDown(kPuzzleItemActions[index]);
        // The lowest index wins when several keys go down together: with items 3 and 5 the
        // solution is 2. The loop still goes on, so that every flag is refreshed.
        if (pressed && currentpuzzlesolution < 0) currentpuzzlesolution = index;
    }
}

// Tries the chosen item on the puzzle zone the hub holds as current. Without such a zone the press
// has no effect, not even an alert. The inventory page is optional: the zone's action runs without
// it, and only the messages and the closing are left out.
void InputControl::UsePuzzleItem() {
    if (currentpuzzlesolution < 0 || !gManager) return;
    ZonedPuzzleAnimations* zone = gManager->current_zoned_puzzle_animation.Get();
    if (zone == nullptr) return;
    InventoryManager* page = inventory.Get();
    // The zone's number is compared with the index counted from 0, so a zone solved by
    // PuzzleItem1Pressed has number 0. A zone already played gives the same alert as a wrong item.
    if (zone->puzzle_number != currentpuzzlesolution || zone->played_yet) {
        if (page != nullptr) page->AlertWrongPuzzle();
        return;
    }
    engine::Log::Info(std::to_string(currentpuzzlesolution));
    if (page != nullptr) page->CongratPuzlleSolution();
    zone->ActionFromInventory();
    if (page != nullptr) page->CloseInventory();
    // This flag records whether the inventory is open, in spite of its name. The page has just
    // been closed, so the next inventory key has to open it.
    slow_motion_activated = false;
}

namespace {

// The hub hides the touch buttons of actions a level or difficulty does not
// offer; the keyboard and gamepad must not reach those actions either.
bool ButtonShown(const engine::Ref<engine::SceneObject>& button) { return button && button->ActiveSelf(); }

}  // namespace

void InputControl::RunHubActions() {
    // Not tested here because OnFrame returns early when there is no player. Any other caller
    // would have to make sure of that first.
    FPSPlayer& player = *FPSPlayerComponent;
    // These three only switch something on; letting go of the key does not switch it off again.
    if (autoFire) player.autoFire = true;
    if (slowMotionSpell) player.spellSlowMotion = true;
    if (autoFireArrow) player.explosionArrow = true;

    // A press during a pause transition is dropped. Neither flag is changed here, so the same key
    // opens or leaves the page according to what was last recorded in pause_menu_activated. On
    // leaving, the page is also told whether the main menu key went down in this frame.
    if (PauseMenu && !in_pause_transition)
        if (IngameMenu* page = ingameManager.Get()) {
            if (pause_menu_activated)
                page->ExitPauseMenu(BackToMainMenu);
            else
                page->ShowUI();
        }
    GameManager* hub = gManager.Get();
    if (hub == nullptr) return;
    if (NightVision) hub->NightVisionToggle(false);
    if (map_view && hub->hasMap) {
        // The map is given the state it should take, the opposite of the recorded one: while the
        // flag is false a press passes true, and the next press passes false.
        if (MapManager* map = hub->map()) map->SwitchToMap(!map_view_already_inited);
        map_view_already_inited = !map_view_already_inited;
    }
    if (inventoryPress)
        if (InventoryManager* page = inventory.Get()) {
            // The page's own Close button closes it behind our back.
            if (!page->inventory_is_showing) slow_motion_activated = false;
            if (slow_motion_activated)
                page->CloseInventory();
            else
                page->OpenInventory();
            slow_motion_activated = !slow_motion_activated;
        }
    if (autoAimPressed && ButtonShown(hub->autoAimButton))
        if (FPSPlayer* hub_player = hub->RFPSPlayer()) {
            // Forgets the earlier target before aiming is enabled. Pressing the key again repeats
            // both steps and does not turn aiming off.
            hub_player->alreadyFoundNearestZombie = -1;
            hub_player->autoAimEnabled = true;
        }
    if (maxPayneMode && ButtonShown(hub->maxPayneMode)) ToggleMaxPayneMode(*hub);
    if (skipVideoPressed && ButtonShown(hub->SkipVideoBtn)) {
        hub->SubtitleDestroy();
        // The remainder wraps the level number: if LEVEL_END were 10, level 8 would lead to 9 and
        // level 9 back to 0.
        hub->LoadScene((hub->current_saved_game.current_level + 1) % Helpers::LEVEL_END, true, false, false);
        // The press has been used, so code that reads the field later in this frame does not take
        // it as a second skip.
        skipVideoPressed = false;
    }
}

// Starts a burst or ends a running one. Either way the count must be above 2 and is then spent: at
// 2 the key does nothing, at 3 it works and the count and its meter go back to zero.
void InputControl::ToggleMaxPayneMode(GameManager& hub) {
    if (hub.limitMaxPayneMode <= 2) return;
    hub.limitMaxPayneMode = 0;
    if (engine::Image* meter = hub.limitMaxPayneModeImage.Get()) meter->SetFillAmount(0.0f);
    if (inMaxPayneMode) {
        inMaxPayneMode = false;
        FPSPlayerComponent->bulletTimeActive = false;
        // A burst left waiting would later wake and switch off bullet time in the middle of a
        // newer burst. The stopped routine never reaches its own closing steps, so both flags are
        // cleared before this.
        StopRoutine(maxPayneRoutine);
        return;
    }
    // Set before the routine starts, because the routine clears it when it ends.
    inMaxPayneMode = true;
    maxPayneRoutine = StartRoutine(MaxPayneBurst());
}

// Holds bullet time for a wait of three seconds and then clears both flags. The player is tested
// again after the wait, since it may have gone by then, and the mode flag is cleared in either
// case so that the next press starts a burst.
engine::Routine InputControl::MaxPayneBurst() {
    const engine::Ref<FPSPlayer> player = FPSPlayerComponent;
    if (player) player->bulletTimeActive = true;
    co_await engine::Seconds(3.0f);
    if (player) player->bulletTimeActive = false;
    inMaxPayneMode = false;
}

// The states (inventory, pause page, map, burst, the bow's hold) stay as they are.
void InputControl::ClearActions() {
    autoFire = autoFireArrow = slowMotionSpell = false;
    fireHold = firePress = reloadPress = fireModePress = false;
    jumpHold = jumpPress = crouchHold = proneHold = sprintHold = false;
    zoomHold = zoomPress = leanLeftHold = leanRightHold = false;
    useHold = usePress = usePressUp = toggleCameraHold = toggleCameraDown = false;
    grenadeHold = deadzonePress = meleePress = flashlightPress = holsterPress = dropPress = false;
    SlowMotionFXButton = menuPress = pausePress = false;
    selectNextPress = selectPrevPress = selectGrenPress = false;
    selectWeap1Press = selectWeap2Press = selectWeap3Press = selectWeap4Press = selectWeap5Press = false;
    selectWeap6Press = selectWeap7Press = selectWeap8Press = selectWeap9Press = selectWeap0Press = false;
    leftHold = rightHold = forwardHold = backHold = false;
    moveXButton = moveYButton = moveX = moveY = lookX = lookY = 0.0f;
    moveInput = lookInput = engine::Vector2(0.0f);
    // A centred value clears the holds and presses and also the memory of an earlier push, so a
    // direction still held when the component comes back counts as a new press.
    ReadDpad(0.0f, dpadX_);
    ReadDpad(0.0f, dpadY_);
    for (int index = 0; index < kPuzzleItems; ++index) *PuzzleItemPressed(index) = false;
    // Zero would mean the first puzzle item here, so the empty value is -1.
    currentpuzzlesolution = -1;
    PauseMenu = NightVision = BackToMainMenu = GenericYesPressed = GenericNoPressed = false;
    map_view = inventoryPress = autoAimPressed = skipVideoPressed = maxPayneMode = false;
}

}  // namespace kestro
