/*
 * Turns the words that name a place in a script into targets and fields, then reads or writes them
 * as JSON. A target is `path`, `path:Type` or `:Type`; a field follows it after a dot, while
 * `:engine.` names engine state and has no target. Parsing checks types and field names without a
 * world and throws ScriptSyntaxError. Read and Write look the object up afresh on each call, so a
 * parsed field can outlive the objects it names, and they throw ScriptFailure when something is
 * not there.
 */
#include "app/script/script_targets.h"

#include <array>

#include "app/script/engine_state.h"
#include "app/script/object_paths.h"
#include "app/script/script_step.h"
#include "app/script/script_tokens.h"
#include "engine/core/transform.h"

namespace app {
namespace {

// These belong to the object itself and are recognised only on a target without a type. There they
// come before a Transform field of the same name.
constexpr std::array<const char*, 4> kObjectFields = {"name", "tag", "layer", "active"};

bool IsObjectField(const std::string& field) {
    for (const char* name : kObjectFields)
        if (field == name) return true;
    return false;
}

Json ReadObjectField(const engine::SceneObject& object, const std::string& field) {
    if (field == "name") return object.Name();
    if (field == "tag") return object.Tag();
    if (field == "layer") return object.Layer();
    // Reached for `active`, as callers have passed IsObjectField first. A name added to
    // kObjectFields needs its own branch above, or it would read as the active flag.
    return object.ActiveSelf();
}

void WriteObjectField(engine::SceneObject& object, const std::string& field, const Json& value) {
    const bool number = value.is_number_integer();
    // The integer test comes first so that get is not called on a value of another type. A layer
    // of 32 fails the range, matches no later branch and ends in the error below.
    if (field == "layer" && number && value.get<int>() >= 0 && value.get<int>() <= 31) {
        object.SetLayer(value.get<int>());
    } else if (field == "active" && value.is_boolean()) {
        object.SetActive(value.get<bool>());
    } else if ((field == "name" || field == "tag") && value.is_string()) {
        field == "name" ? object.SetName(value.get<std::string>()) : object.SetTag(value.get<std::string>());
    } else {
        // A known name with an unsuitable value ends here, and the message says what that name
        // takes.
        const char* wanted = field == "layer" ? "an int in 0..31" : field == "active" ? "a bool" : "a string";
        throw ScriptFailure(field + " takes " + std::string(wanted) + ", found " + value.dump());
    }
}

}  // namespace

// For a word straight from the script; FromText is for text that has already been through
// PlainWord.
ScriptTarget ScriptTarget::Parse(const std::string& word) { return FromText(PlainWord(word)); }

ScriptTarget ScriptTarget::FromText(const std::string& text) {
    ScriptTarget target;
    // The last colon separates the type, so a path may hold colons itself. `Root/Child:Door` gives
    // path `Root/Child` and type Door, `:Door` gives an empty path, and without a colon the whole
    // text is the path.
    const size_t colon = text.rfind(':');
    target.object_path = text.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string type_name = text.substr(colon + 1);
        target.type = engine::TypeRegistry::Find(type_name);
        // The registry may know types that are not components; those cannot be found on an object,
        // so they are refused as well.
        if (target.type == nullptr || !target.type->IsA(engine::Component::StaticType()))
            throw ScriptSyntaxError("unknown component type '" + type_name + "'");
    }
    // Guarantees that a parsed target has a path, a type or both, which the lookups below depend
    // on.
    if (target.object_path.empty() && target.type == nullptr) throw ScriptSyntaxError("empty target");
    return target;
}

std::string ScriptTarget::Text() const { return object_path + (type ? ":" + type->name : ""); }

engine::SceneObject& ScriptTarget::FindObject(const engine::World& world) const {
    // Without a path the object is the one that owns the component found by type. This does not
    // loop, because FindComponent calls back here only when there is a path.
    if (object_path.empty()) return FindComponent(world).Object();
    const auto object = FindObjectByPath(world, object_path);
    if (!object) throw ScriptFailure("no object '" + object_path + "'");
    return *object;
}

engine::Component& ScriptTarget::FindComponent(const engine::World& world) const {
    // A target without a type stands for the object's Transform. ScriptField::Parse checks field
    // names against the same default, so the two must stay in step.
    const engine::TypeInfo& wanted = type ? *type : engine::Transform::StaticType();
    if (object_path.empty()) {
        const auto found = ComponentsOfType(world, wanted);
        if (found.empty()) throw ScriptFailure("no active " + wanted.name);
        // When several components match, the first in the order of ComponentsOfType is used.
        return *found.front();
    }
    engine::SceneObject& object = FindObject(world);
    engine::Component* component = ComponentOn(object, wanted);
    if (component == nullptr) throw ScriptFailure("'" + object_path + "' has no " + wanted.name);
    return *component;
}

namespace {

// The element of `value` at the key: an object's key, or an array's index.
Json* Inside(Json& value, const std::string& key) {
    if (value.is_object()) {
        const auto found = value.find(key);
        return found == value.end() ? nullptr : &*found;
    }
    // Only digits count as an index, so `-1` finds nothing. The test for an empty key is needed
    // because an empty string holds no other character and would reach stoul, which throws on it.
    if (value.is_array() && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos) {
        const size_t index = std::stoul(key);
        // In [10, 20, 30] the key `1` gives 20, and `3` is past the end and gives null.
        return index < value.size() ? &value[index] : nullptr;
    }
    return nullptr;
}

// The key path inside `value`; throws ScriptFailure naming the first key that is not there.
Json& At(Json& value, const ScriptField& field) {
    // Returns a reference into the value passed in, so that Write can assign through it; it holds
    // only as long as that value does.
    Json* at = &value;
    // Grows with each key found, so the message shows how far the path led. If `Root:Bag.items.2`
    // has no element 2, it says that `Root:Bag.items` has no '2'.
    std::string walked = field.target.Text() + "." + field.field;
    for (const std::string& key : field.keys) {
        Json* next = Inside(*at, key);
        if (next == nullptr) throw ScriptFailure(walked + " has no '" + key + "' in " + at->dump());
        walked += "." + key;
        at = next;
    }
    return *at;
}

std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        // At the last key dot is npos, and substr cuts the oversized length at the end of the
        // text. `a.b` gives `a` and then `b`.
        keys.push_back(text.substr(start, dot - start));
        // Refuses `a..b` and keeps the result from being empty, so the caller may take its front.
        if (keys.back().empty()) throw ScriptSyntaxError("empty name in " + text);
        if (dot == std::string::npos) return keys;
        start = dot + 1;
    }
}

constexpr std::string_view kEnginePrefix = ":engine.";

}  // namespace

ScriptField ScriptField::Parse(const std::string& word) {
    const std::string text = PlainWord(word);
    ScriptField parsed;
    // Has to come before the colon is searched for, or `engine` would be taken for a component
    // type.
    if (text.starts_with(kEnginePrefix)) {
        parsed.engine_state = true;
        parsed.field = text.substr(kEnginePrefix.size());
        if (!IsEngineStateName(parsed.field))
            throw ScriptSyntaxError("unknown engine state '" + parsed.field + "' (known: " + EngineStateNames() + ")");
        return parsed;
    }
    // Type names hold no dots, object names may: the field follows the type, else the last dot.
    const size_t colon = text.rfind(':');
    // `Root/v1.2:Door.state.open` splits into target `Root/v1.2:Door` and keys `state` and `open`.
    // Without a type, `Root/v1.2.name` splits at its last dot, so such a field has a single key
    // and reaching inside a value needs the type written out.
    const size_t dot = colon == std::string::npos ? text.rfind('.') : text.find('.', colon);
    if (dot == std::string::npos || dot + 1 == text.size())
        throw ScriptSyntaxError("expected <target>.<field>, found " + text);
    parsed.target = ScriptTarget::FromText(text.substr(0, dot));
    parsed.keys = SplitKeys(text.substr(dot + 1));
    parsed.field = parsed.keys.front();
    // The first key is the field and the rest lead into its value. Only the field is checked here;
    // the others depend on the value and are checked by At.
    parsed.keys.erase(parsed.keys.begin());
    const bool object_field = parsed.target.type == nullptr && IsObjectField(parsed.field);
    const engine::TypeInfo& type = parsed.target.type ? *parsed.target.type : engine::Transform::StaticType();
    if (!object_field && type.FindField(parsed.field) == nullptr)
        throw ScriptSyntaxError(type.name + " has no field '" + parsed.field + "'");
    return parsed;
}

std::string ScriptField::Text() const {
    // Gives back the form that Parse accepts, for use in messages.
    std::string text = engine_state ? std::string(kEnginePrefix) + field : target.Text() + "." + field;
    for (const std::string& key : keys) text += "." + key;
    return text;
}

Json ScriptField::Read(const engine::World& world) const {
    // Comes first because an engine field has an empty target, which the lookups below could not
    // resolve.
    if (engine_state) return ReadEngineState(world, field);
    // Keys need no handling here, since a field on a target without a type never has any.
    if (target.type == nullptr && IsObjectField(field)) return ReadObjectField(target.FindObject(world), field);
    const engine::Component& component = target.FindComponent(world);
    Json value;
    try {
        value = engine::GetField(component, field, PathReferenceCodec(world));
    } catch (const engine::FieldError& error) {
        // As a ScriptFailure, a field that cannot be read is something wait-until can wait out.
        throw ScriptFailure(Text() + ": " + error.what());
    }
    // Returned by value, so the result does not refer to the local JSON. With no keys it is the
    // whole field.
    return At(value, *this);
}

// A key inside a field is written by writing the whole field back with that key changed.
void ScriptField::Write(engine::World& world, const Json& value) const {
    // There is no branch for engine state, so the field must have a target; MakeSet turns
    // read-only fields away while parsing.
    if (target.type == nullptr && IsObjectField(field)) return WriteObjectField(target.FindObject(world), field, value);
    engine::Component& component = target.FindComponent(world);
    const PathReferenceCodec codec(world);
    try {
        // With keys the current value is read first so that its other parts survive: setting `b`
        // to 5 in {"a":1,"b":2} writes back {"a":1,"b":5}. At throws on a missing key, so a write
        // can change an entry but not add one. Without keys the old value is not read at all.
        Json whole = keys.empty() ? Json() : engine::GetField(component, field, codec);
        (keys.empty() ? whole : At(whole, *this)) = value;
        engine::SetField(component, field, whole, codec);
    } catch (const engine::FieldError& error) {
        throw ScriptFailure(Text() + ": " + error.what());
    }
}

}  // namespace app
