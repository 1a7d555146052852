/*
 * Holds a fixed table of actions and finds positions in it by name. The first lookup builds a hash
 * map over the table and later ones reuse it. FindAction reports an unknown name as an empty
 * result, and ActionIndex builds on it for callers that treat such a name as an error.
 */
#include "engine/input/actions.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

constexpr ActionKind B = ActionKind::Button;
constexpr ActionKind A = ActionKind::Axis;
constexpr ActionKind D = ActionKind::DeltaAxis;

// Inserting or moving a row shifts the index of the rows after it: "Left" is 0, "Back" is 3 and
// "Joystick Move X" is 4, so a row added in front would make them 1, 4 and 5.
constexpr ActionInfo kActions[] = {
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

// The keys are views of the string literals in kActions, which live as long as the program, so no
// name is copied. The map is a function static, so it is made once, on the first call, even when
// threads race for it.
const std::unordered_map<std::string_view, int>& IndexByName() {
    static const auto index = [] {
        std::unordered_map<std::string_view, int> made;
        // emplace keeps the first entry of a name, so names must be unique for each row to be
        // found.
        for (int i = 0; i < static_cast<int>(std::size(kActions)); ++i) made.emplace(kActions[i].name, i);
        return made;
    }();
    return index;
}

}  // namespace

std::span<const ActionInfo> InputActions() { return kActions; }

std::optional<int> FindAction(std::string_view name) {
    const auto& index = IndexByName();
    const auto found = index.find(name);
    if (found == index.end()) return std::nullopt;
    return found->second;
}

int ActionIndex(std::string_view name) {
    if (auto index = FindAction(name)) return *index;
    throw std::invalid_argument("Unknown input action \"" + std::string(name) + "\"");
}

}  // namespace engine
