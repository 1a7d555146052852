#pragma once
// What a step points at: "Root/Child" (an object, active or not), "Root/Child:Door"
// (its Door) or ":Door" (the first active Door), and a field of it
// ("Root/Child:Door.speed"), or a key inside one ("Root/Child:Door.record.level").
// Objects without a type offer name, tag, layer and active, then their
// transform's fields. ":engine.<name>" is read-only engine state.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace app {

using engine::Json;

struct ScriptTarget {
    std::string object_path;               // empty for ":Door"
    const engine::TypeInfo* type = nullptr;  // null for a bare object path

    // Throws ScriptSyntaxError for an empty target or an unknown type.
    static ScriptTarget Parse(const std::string& word);
    static ScriptTarget FromText(const std::string& text);  // the word already unquoted
    std::string Text() const;

    // Throw ScriptFailure naming what is missing.
    engine::SceneObject& FindObject(const engine::World& world) const;
    engine::Component& FindComponent(const engine::World& world) const;
};

struct ScriptField {
    ScriptTarget target;
    std::string field;
    std::vector<std::string> keys;  // into the field's value: object keys or array indices
    bool engine_state = false;      // ":engine.<field>"

    // "<target>.<field>[.<key>...]"; throws ScriptSyntaxError for a field the
    // target's type lacks, an unknown engine state or an empty key.
    static ScriptField Parse(const std::string& word);
    std::string Text() const;
    bool ReadOnly() const { return engine_state; }

    // Throw ScriptFailure for a missing target, a bad value or a field that fails to read / write.
    Json Read(const engine::World& world) const;
    void Write(engine::World& world, const Json& value) const;
};

}  // namespace app
