#pragma once
// How an image fills its rectangle and where text sits in its box: stored by
// the UI's components and drawn by the 2D pass.
#include <string_view>

#include "engine/core/enum_names.h"

namespace engine {

enum class FillMethod {
    None,        // drawn whole
    Horizontal,  // from the left
    Vertical,    // from the bottom
    Radial,      // clockwise from the top
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view kNames[] = {"None", "Horizontal", "Vertical", "Radial"};
};

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::string_view kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// 0 left, 1 centre, 2 right.
inline int AlignmentColumn(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
// 0 upper, 1 middle, 2 lower.
inline int AlignmentRow(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace engine
