/*
 * Reads the curves of a clip from JSON and ties each to what it moves. A curve targets either the
 * transform or a reflected component field, and that choice fixes how many numbers each key must
 * hold. ReadClipCurves settles the target and this width first, then ReadKeys uses the width to
 * check and read the keys. Component types and fields are looked up here, so a misspelt name fails
 * at load; finding the object at the path is left for later.
 */
#include "engine/animation/clip_curve.h"

#include <string_view>

#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace engine {
namespace {

// The kind and width of a field's values, from its reflected type; 0 wide when it cannot be animated.
struct FieldShape {
    CurveFieldKind kind = CurveFieldKind::Float;
    int width = 0;
};

// Matches the reflected type name exactly: "float[4]" gives Floats with width 4. Any other type
// falls through to width 0, which ReadField reports as an error.
FieldShape ShapeOf(const FieldInfo& field) {
    const std::string& type = field.type_name;
    if (type == "float") return {CurveFieldKind::Float, 1};
    if (type == "int") return {CurveFieldKind::Int, 1};
    if (type == "bool") return {CurveFieldKind::Bool, 1};
    for (int width = 2; width <= KeyframeCurve::kMaxWidth; ++width)
        if (type == "float[" + std::to_string(width) + "]") return {CurveFieldKind::Floats, width};
    return {};
}

// "x".."w" or "r".."a": an index into a vector or colour.
int ElementIndex(std::string_view name) {
    // The length test matters because find also accepts longer runs: "xy" is found at 0 but is not
    // a single element. "b" gives 2 from the second set.
    for (std::string_view letters : {"xyzw", "rgba"}) {
        const size_t at = letters.find(name);
        if (name.size() == 1 && at != std::string_view::npos) return static_cast<int>(at);
    }
    return -1;
}

void ReadField(const DataReader& entry, ClipCurve& curve, int& width) {
    const std::string type_name = entry["component"].String();
    curve.component = TypeRegistry::Find(type_name);
    if (curve.component == nullptr)
        entry["component"].Fail("no component type '" + type_name + "'");
    if (curve.component == &Transform::StaticType())
        entry["component"].Fail("the transform is animated with \"transform\"");

    const std::string text = entry["field"].String();
    // Without a dot, find returns npos and substr keeps the whole text as the field name.
    const size_t dot = text.find('.');
    const std::string name = text.substr(0, dot);
    curve.field = curve.component->FindField(name);
    if (curve.field == nullptr) entry["field"].Fail(type_name + " has no field '" + name + "'");
    const FieldShape shape = ShapeOf(*curve.field);
    if (shape.width == 0)
        entry["field"].Fail("'" + name + "' holds " + curve.field->type_name +
                            ": only numbers, vectors, colours and bools can be animated");
    curve.field_kind = shape.kind;
    width = shape.width;
    if (dot == std::string::npos) return;
    // Only vector fields have elements, so "speed.x" on a plain float ends up as -1 and fails.
    // "color.a" gives 3, which fits a width of 4 but is refused for a width of 3.
    curve.element = shape.kind == CurveFieldKind::Floats ? ElementIndex(text.substr(dot + 1)) : -1;
    if (curve.element < 0 || curve.element >= shape.width)
        entry["field"].Fail("'" + text + "': no such element of a " + curve.field->type_name);
    // One element is keyed with a bare number, whatever the width of the whole field.
    width = 1;
}

CurveValue ReadValue(const DataReader& value, int width, bool as_bool) {
    CurveValue read{};
    if (as_bool) {
        read[0] = value.Bool() ? 1.0f : 0.0f;
        return read;
    }
    // A single value is written as a bare number; wider values must be a list of exactly that many
    // numbers.
    if (width == 1) {
        read[0] = value.Float();
        return read;
    }
    const std::vector<DataReader> numbers = value.Elements();
    if (numbers.size() != static_cast<size_t>(width))
        value.Fail("expected " + std::to_string(width) + " numbers, found " + JsonExcerpt(value.Value()));
    for (int c = 0; c < width; ++c) read[c] = numbers[c].Float();
    return read;
}

KeyframeCurve ReadKeys(const DataReader& list, int width, bool as_bool, float clip_length) {
    std::vector<CurveKey> keys;
    for (const DataReader& entry : list.Elements()) {
        CurveKey key;
        key.time = entry["time"].ClipTime(clip_length);
        // Times must strictly increase: a key at 0.5 after another at 0.5 is refused, as is one
        // that goes back.
        if (!keys.empty() && key.time <= keys.back().time) entry["time"].Fail("must come after the key before");
        key.value = ReadValue(entry["value"], width, as_bool);
        key.tangent = entry["tangent"].Choice<CurveTangent>(
            {{"constant", CurveTangent::Constant}, {"linear", CurveTangent::Linear}, {"smooth", CurveTangent::Smooth}},
            CurveTangent::Smooth);
        // A bool is true or false, never in between.
        if (as_bool) key.tangent = CurveTangent::Constant;
        keys.push_back(key);
    }
    if (keys.empty()) list.Fail("a curve needs at least one key");
    return KeyframeCurve(std::move(keys), width);
}

}  // namespace

std::vector<ClipCurve> ReadClipCurves(const DataReader& list, float clip_length) {
    std::vector<ClipCurve> curves;
    for (const DataReader& entry : list.Elements()) {
        ClipCurve curve;
        curve.data_path = entry.Path();
        curve.path = entry["path"].String("");
        // Position, rotation and scale take three numbers per key; ReadField replaces this for
        // component fields.
        int width = 3;
        // The two are equal when both keys are present or both are missing, and either case is an
        // error.
        if (entry.Has("transform") == entry.Has("component"))
            entry.Fail("a curve moves either a \"transform\" or a \"component\" field");
        if (entry.Has("transform")) {
            curve.target = entry["transform"].Choice<CurveTarget>(
                {{"position", CurveTarget::Position}, {"rotation", CurveTarget::Rotation}, {"scale", CurveTarget::Scale}});
        } else {
            curve.target = CurveTarget::Field;
            ReadField(entry, curve, width);
        }
        const bool as_bool = curve.target == CurveTarget::Field && curve.field_kind == CurveFieldKind::Bool;
        curve.curve = ReadKeys(entry["keys"], width, as_bool, clip_length);
        curves.push_back(std::move(curve));
    }
    return curves;
}

}  // namespace engine
