/*
 * Holds constant tables that tie keys, mouse buttons and gamepad controls to actions, and hands
 * them out as spans. Actions are given by name only, so a row must spell its action exactly as the
 * action table does. Several rows may share one action, and their values then add up when an input
 * service gathers them.
 */
#include "engine/input/default_bindings.h"

namespace engine {
namespace {

using namespace keys;

// Printable keys are written as their character, the others by a named code. Both 'a' and kLeft
// feed "Left", so either one holds it. The keypad rows count up from kKeypad1, which relies on the
// codes of keypad 1 to 9 being consecutive: kKeypad1 + 4 is keypad 5.
constexpr KeyBinding kKeys[] = {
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

constexpr MouseBinding kMouse[] = {
    {MouseButton::Left, "Fire"},
    {MouseButton::Right, "Zoom"},
    {MouseButton::Middle, "Melee Attack"},
};

// The two directions of the d-pad share one axis with opposite signs: dpleft alone gives -1,
// dpright alone gives 1, and both together cancel to 0.
constexpr GamepadBinding kGamepadButtons[] = {
    {"a", "Jump"}, {"b", "Reload"}, {"x", "Use"}, {"y", "Toggle Camera"},
    {"leftshoulder", "Throw Grenade"}, {"rightshoulder", "Melee Attack"},
    {"leftstick", "Sprint"}, {"rightstick", "Toggle Flashlight"},
    {"start", "PauseMenu"}, {"back", "Inventory"}, {"guide", "MapView"},
    {"dpleft", "Xbox Dpad X", -1.0f}, {"dpright", "Xbox Dpad X", 1.0f},
    {"dpdown", "Xbox Dpad Y", -1.0f}, {"dpup", "Xbox Dpad Y", 1.0f},
};

// The stick's y is negated so that up is positive: pushed halfway up, SDL's -0.5 becomes 0.5. The
// rows without a value keep the default factor of 1.
constexpr GamepadBinding kGamepadAxes[] = {
    {"leftx", "Joystick Move X"}, {"lefty", "Joystick Move Y", -1.0f},
    {"rightx", "Joystick Look X"}, {"righty", "Joystick Look Y", -1.0f},
    {"lefttrigger", "Xbox L Trigger"}, {"righttrigger", "Xbox R Trigger"},
};

}  // namespace

// These spans point at static arrays, so they stay valid for the whole run.
std::span<const KeyBinding> DefaultKeyBindings() { return kKeys; }
std::span<const MouseBinding> DefaultMouseBindings() { return kMouse; }
std::span<const GamepadBinding> DefaultGamepadButtonBindings() { return kGamepadButtons; }
std::span<const GamepadBinding> DefaultGamepadAxisBindings() { return kGamepadAxes; }

}  // namespace engine
