/*
 * Copies anchored positions out of a list of controls and back in, matched purely by index, so
 * both calls need the controls in the same order. The whole list is checked for null before any
 * control is read or moved.
 */
#include "engine/input/touch_layout.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

void CheckControls(std::span<TouchControl* const> controls) {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == nullptr) throw std::invalid_argument("Touch layout: control " + std::to_string(i) + " is missing");
}

}  // namespace

std::vector<Vector2> ReadTouchLayout(std::span<TouchControl* const> controls) {
    CheckControls(controls);
    std::vector<Vector2> positions;
    positions.reserve(controls.size());
    for (const TouchControl* control : controls) positions.push_back(control->AnchoredPosition());
    return positions;
}

void RestoreTouchLayout(std::span<TouchControl* const> controls, std::span<const Vector2> positions) {
    CheckControls(controls);
    // Both checks come before the first move, so a throw leaves the layout whole. Three positions
    // for two controls pass, and the third goes unused.
    if (positions.size() < controls.size())
        throw std::invalid_argument("Touch layout has " + std::to_string(positions.size()) + " positions for " +
                                    std::to_string(controls.size()) + " controls");
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->SetAnchoredPosition(positions[i]);
}

}  // namespace engine
