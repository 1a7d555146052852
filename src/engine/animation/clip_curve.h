#pragma once
// The curves of a clip: each moves one thing under the animated object, found
// by path: the transform of the object or of a descendant, or a reflected
// number, vector, colour or bool field of one of its components.
#include <string>
#include <vector>

#include "engine/animation/animation_data.h"
#include "engine/animation/keyframe_curve.h"

namespace engine {

struct FieldInfo;
class TypeInfo;

enum class CurveTarget { Position, Rotation, Scale, Field };

// What a field curve writes.
enum class CurveFieldKind { Float, Int, Bool, Floats };

struct ClipCurve {
    std::string path;  // names separated by '/' below the animated object; empty: the object itself
    CurveTarget target = CurveTarget::Position;  // rotation keys are Euler angles in degrees
    const TypeInfo* component = nullptr;  // the component type, for field curves
    const FieldInfo* field = nullptr;
    CurveFieldKind field_kind = CurveFieldKind::Float;
    int element = -1;  // one number of a vector or colour field ("color.a"); -1: all of it
    std::string data_path;  // where it sits in the data ("curves[2]"), for errors when binding
    KeyframeCurve curve;
};

// Reads `[{"path", "transform" | "component" + "field", "keys": [{"time", "value", "tangent"}]}]`.
// Unknown component types and fields are refused here, naming the key.
std::vector<ClipCurve> ReadClipCurves(const DataReader& list, float clip_length);

}  // namespace engine
