/*
 * Holds the constant tables that name each input action and tie keys, mouse and gamepad controls
 * to it, and hands them out as one table. Bindings refer to actions by their text, so a renamed
 * action must be changed in every table that uses it and wherever InputControl reads it. Several
 * controls may feed one action, such as W and the up arrow for "Forward".
 */
#include "player/input_actions.h"

namespace kestro {
namespace {

constexpr auto B = engine::ActionKind::Button;
constexpr auto A = engine::ActionKind::Axis;
constexpr auto D = engine::ActionKind::DeltaAxis;

// The kind tells how an action is read. Buttons are held or pressed, axes carry a position such as
// a stick or trigger, and delta axes carry movement, which here means the mouse and its wheel.
constexpr engine::ActionInfo kActions[] = {
    {"Left", B}, {"Right", B}, {"Forward", B}, {"Back", B},
    {"Joystick Move X", A}, {"Joystick Move Y", A}, {"Joystick Look X", A}, {"Joystick Look Y", A},
    {"Mouse X", D}, {"Mouse Y", D}, {"Mouse Scroll Wheel", D},
    {"Xbox R Trigger", A}, {"Fire", B}, {"Xbox L Trigger", A}, {"Zoom", B},
    {"Xbox Dpad X", A}, {"Xbox Dpad Y", A},
    {"Reload", B}, {"Fire Mode", B}, {"Jump", B}, {"Prone", B}, {"Sprint", B},
    {"Lean Left", B}, {"Lean Right", B}, {"Use", B}, {"Toggle Camera", B}, {"Throw Grenade", B},
    {"Melee Attack", B}, {"Toggle Flashlight", B}, {"Holster Weapon", B}, {"Drop Weapon", B},
    {"Bullet Time", B}, {"Toggle Deadzone Aiming", B}, {"Pause", B},
    {"Select Next Weapon", B}, {"Select Previous Weapon", B}, {"Select Next Grenade", B},
    {"Select Weapon 1", B}, {"Select Weapon 2", B}, {"Select Weapon 3", B}, {"Select Weapon 4", B},
    {"Select Weapon 5", B}, {"Select Weapon 6", B}, {"Select Weapon 7", B}, {"Select Weapon 8", B},
    {"Select Weapon 9", B}, {"Select Weapon 0", B},
    {"SpellAutoFire", B}, {"SpellSlowMotion", B}, {"AutoFireArrow", B},
    {"PuzzleItem0", B}, {"PuzzleItem1", B}, {"PuzzleItem2", B}, {"PuzzleItem3", B},
    {"PuzzleItem4", B}, {"PuzzleItem5", B}, {"PuzzleItem6", B}, {"PuzzleItem7", B},
    {"PuzzleItem8", B}, {"PuzzleItem9", B}, {"PuzzleItem10", B}, {"PuzzleItem11", B},
    {"PauseMenu", B}, {"NightVision", B}, {"BackToMenu", B}, {"GenericYes", B}, {"GenericNo", B},
    {"MapView", B}, {"Inventory", B}, {"AutoAim", B}, {"MaxPayne", B}, {"SkipVideo", B},
};

// Walking is on the digital "Left" / "Right" / "Forward" / "Back" buttons, so
// the keys do not also drive the move stick (the game adds the two together).
using namespace engine::keys;

// A third value is the amount a key puts on an axis, so Page Up and Page Down push "Xbox Dpad Y"
// to opposite ends. Puzzle items 1 to 9 count up from kKeypad1, which relies on those key codes
// being consecutive: kKeypad1 + 8 is keypad 9. Keypad 0 has its own constant.
constexpr engine::KeyBinding kKeys[] = {
    {'a', "Left"}, {'d', "Right"}, {'w', "Forward"}, {'s', "Back"},
    {kLeft, "Left"}, {kRight, "Right"}, {kUp, "Forward"}, {kDown, "Back"},
    {'r', "Reload"}, {'b', "Fire Mode"}, {kSpace, "Jump"}, {'x', "Prone"}, {kLeftShift, "Sprint"},
    {'q', "Lean Left"}, {'e', "Lean Right"}, {'f', "Use"}, {'c', "Toggle Camera"}, {'g', "Throw Grenade"},
    {'v', "Melee Attack"}, {'l', "Toggle Flashlight"}, {'h', "Holster Weapon"}, {kBackspace, "Drop Weapon"},
    {'t', "Bullet Time"}, {'z', "Toggle Deadzone Aiming"}, {'p', "Pause"},
    {']', "Select Next Weapon"}, {'[', "Select Previous Weapon"}, {'\'', "Select Next Grenade"},
    {'1', "Select Weapon 1"}, {'2', "Select Weapon 2"}, {'3', "Select Weapon 3"}, {'4', "Select Weapon 4"},
    {'5', "Select Weapon 5"}, {'6', "Select Weapon 6"}, {'7', "Select Weapon 7"}, {'8', "Select Weapon 8"},
    {'9', "Select Weapon 9"}, {'0', "Select Weapon 0"},
    {kF1, "SpellAutoFire"}, {kF2, "SpellSlowMotion"}, {kF3, "AutoFireArrow"},
    {kKeypad0, "PuzzleItem0"}, {kKeypad1, "PuzzleItem1"}, {kKeypad1 + 1, "PuzzleItem2"},
    {kKeypad1 + 2, "PuzzleItem3"}, {kKeypad1 + 3, "PuzzleItem4"}, {kKeypad1 + 4, "PuzzleItem5"},
    {kKeypad1 + 5, "PuzzleItem6"}, {kKeypad1 + 6, "PuzzleItem7"}, {kKeypad1 + 7, "PuzzleItem8"},
    {kKeypad1 + 8, "PuzzleItem9"}, {kKeypadMinus, "PuzzleItem10"}, {kKeypadPlus, "PuzzleItem11"},
    {kEscape, "PauseMenu"}, {'n', "NightVision"}, {kHome, "BackToMenu"}, {'y', "GenericYes"},
    {'u', "GenericNo"}, {'m', "MapView"}, {'i', "Inventory"}, {'o', "AutoAim"}, {'j', "MaxPayne"},
    {kReturn, "SkipVideo"},
    // Keys for the gamepad-only axes, so every action can be reached from a keyboard.
    {kPageUp, "Xbox Dpad Y", 1.0f}, {kPageDown, "Xbox Dpad Y", -1.0f},
    {kEnd, "Xbox Dpad X", 1.0f}, {kDelete, "Xbox Dpad X", -1.0f},
};

// These share their actions with other controls: "Melee Attack" is also on V and the right
// shoulder button. InputControl joins "Fire" and "Zoom" with the gamepad triggers when it works
// out what is held.
constexpr engine::MouseBinding kMouseButtons[] = {
    {engine::MouseButton::Left, "Fire"},
    {engine::MouseButton::Right, "Zoom"},
    {engine::MouseButton::Middle, "Melee Attack"},
};

constexpr engine::MouseAxisBinding kMouseAxes[] = {
    {engine::MouseAxis::X, "Mouse X"},
    {engine::MouseAxis::Y, "Mouse Y"},
    {engine::MouseAxis::Wheel, "Mouse Scroll Wheel"},
};

// The four pad directions are buttons on the device but drive two axes with -1 and 1, the same
// axes as the Page Up, Page Down, End and Delete keys. InputControl turns them back into hold and
// press flags.
constexpr engine::GamepadBinding kGamepadButtons[] = {
    {"a", "Jump"}, {"b", "Reload"}, {"x", "Use"}, {"y", "Toggle Camera"},
    {"leftshoulder", "Throw Grenade"}, {"rightshoulder", "Melee Attack"},
    {"leftstick", "Sprint"}, {"rightstick", "Toggle Flashlight"},
    {"start", "PauseMenu"}, {"back", "Inventory"}, {"guide", "MapView"},
    {"dpleft", "Xbox Dpad X", -1.0f}, {"dpright", "Xbox Dpad X", 1.0f},
    {"dpdown", "Xbox Dpad Y", -1.0f}, {"dpup", "Xbox Dpad Y", 1.0f},
};

// The -1 flips both stick Y axes. InputControl adds "Joystick Move Y" to a key value where forward
// is +1, so without the flip stick and keys would work against each other. The triggers stay axes,
// and InputControl takes more than 0.1 as held.
constexpr engine::GamepadBinding kGamepadAxes[] = {
    {"leftx", "Joystick Move X"}, {"lefty", "Joystick Move Y", -1.0f},
    {"rightx", "Joystick Look X"}, {"righty", "Joystick Look Y", -1.0f},
    {"lefttrigger", "Xbox L Trigger"}, {"righttrigger", "Xbox R Trigger"},
};

}  // namespace

const engine::ActionTable& InputActionTable() {
    // Static, because the caller gets a reference that must outlive the call. The arrays it is
    // built from last for the whole program too.
    static constexpr engine::ActionTable table{kActions, kKeys, kMouseButtons, kMouseAxes, kGamepadButtons, kGamepadAxes};
    return table;
}

}  // namespace kestro
