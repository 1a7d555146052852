/*
 * Parses scene and template JSON into a flat list of object definitions in which a parent stands
 * before its children and is named by its index. DefinitionParser reads a plain object and
 * recurses into its children, or copies a template's list, puts the instance id in front of its
 * ids and references, and then lays the overrides on top. The first problem found is thrown with
 * the file and, once known, the object. Component types and field names are checked here, but
 * field values are kept as raw JSON for the SceneBuilder to read.
 */
#include "engine/scene/scene_definition.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/transform.h"
#include "engine/scene/content_files.h"
#include "engine/scene/scene_error.h"

namespace engine {
namespace {

// Keys an object entry may hold; anything else is a typo worth reporting.
constexpr std::string_view kObjectKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                            "position", "rotation", "scale", "components", "children"};
// An instance takes no components or children of its own; it can change its template's content
// only through "overrides".
constexpr std::string_view kInstanceKeys[] = {"id", "template", "overrides"};
constexpr std::string_view kComponentKeys[] = {"type", "id", "fields", "saved"};
// Root properties an instance may override; every other override key names a component.
constexpr std::string_view kRootOverrides[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

template <size_t N>
bool IsOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// A key of the old camelCase dialect is named with its new spelling, so old files are easy to mend.
std::string UnknownField(const TypeInfo& type, const std::string& key) {
    if (const FieldInfo* renamed = type.FindRenamedField(key)) return key + " is now " + renamed->name;
    return "no such field in " + type.name;
}

std::string Expected(const char* what, const Json& found) {
    return std::string("expected ") + what + ", found " + JsonExcerpt(found);
}

// Objects and components share one id space, so a component may not reuse an object's id either.
// Two siblings without ids but with the same name also end up here, since their derived ids are
// equal. The map points into `objects`, which must not change meanwhile.
void CheckUniqueIds(const std::vector<ObjectDefinition>& objects, const std::string& file) {
    std::unordered_map<std::string, const ObjectDefinition*> seen;
    auto check = [&](const std::string& id, const ObjectDefinition& owner) {
        // Components without an id and the root of a template have an empty one, and those may
        // repeat.
        if (id.empty()) return;
        auto [it, added] = seen.emplace(id, &owner);
        if (!added)
            ThrowObjectError(file, owner.id, owner.name,
                             "duplicate id \"" + id + "\" (first used by \"" + it->second->name + "\")");
    };
    for (const ObjectDefinition& object : objects) {
        check(object.id, object);
        for (const ComponentDefinition& component : object.components) check(component.id, object);
    }
}

// A finished template, copied for each instance. The root comes first with parent -1, and the
// other parents are indexes into this same list, so they must be shifted when the list is copied
// into a scene.
struct TemplateDefinition {
    // The root's "id" in the template file: references to it mean the instance.
    std::string root_alias;
    std::vector<ObjectDefinition> objects;  // ids relative to the instance; the root's is ""
};

// Where an object is being parsed, for its id and its messages.
struct ObjectContext {
    // Held by reference, so the string must outlive the parsing of the entry.
    const std::string& file;
    int parent = -1;
    std::string parent_id;
    bool template_root = false;
    std::string where;  // "objects[2]" until the id is known
};

// Serves one scene or template at a time. Parsing an instance asks for its template, and parsing
// that template may meet further instances, so the methods call each other recursively; stack_
// ends a cycle and cache_ spares repeated parsing.
class DefinitionParser {
public:
    explicit DefinitionParser(const std::filesystem::path& content_root) : root_(content_root) {}

    // `parent` is an index into `out`, or -1 at the top level. `where` grows into labels such as
    // "objects[2]" or "crate.children[0]" for entries whose id is not known yet.
    void ParseList(const Json& list, const std::string& file, int parent, const std::string& parent_id,
                   const std::string& where, std::vector<ObjectDefinition>& out) {
        if (!list.is_array()) ThrowFileError(file, where + ": " + Expected("an array of objects", list));
        for (size_t i = 0; i < list.size(); ++i)
            ParseEntry(list[i], {file, parent, parent_id, false, where + "[" + std::to_string(i) + "]"}, out);
    }

    void ParseEntry(const Json& json, const ObjectContext& context, std::vector<ObjectDefinition>& out) {
        if (!json.is_object()) ThrowFileError(context.file, context.where + ": " + Expected("an object", json));
        // The mere presence of the key decides, so a "template" that is not a string is reported
        // by ParseInstance and not as an unknown key.
        if (json.contains("template")) {
            ParseInstance(json, context, out);
        } else {
            ParseObject(json, context, out);
        }
    }

    // Returns the parsed template, reading its file on first use. `file`, `id` and `label`
    // describe the instance that asks and serve only the messages about a missing or recursive
    // template; errors inside the template name the template's own file.
    const TemplateDefinition& Template(const std::string& name, const std::string& file, const std::string& id,
                                       const std::string& label) {
        if (auto it = cache_.find(name); it != cache_.end()) return it->second;
        // If A holds an instance of B and B one of A, the stack is [A, B] when A is asked for
        // again, and the parse stops here instead of recursing without end. A template enters the
        // cache only when finished, so the lookup above cannot hide a cycle.
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end())
            ThrowObjectError(file, id, label, "template \"" + name + "\" contains itself");
        const ContentFile template_file = TemplateFile(root_, name);
        if (!std::filesystem::exists(template_file.path))
            ThrowObjectError(file, id, label, "template \"" + name + "\" not found (no " + template_file.display + ")");
        // Pushed before the parse because nested instances call Template from inside ParseObject.
        // An exception leaves the name on the stack, so a parser must not be used again after one.
        stack_.push_back(name);
        const Json json = ReadContentJson(template_file);
        if (!json.is_object()) ThrowFileError(template_file.display, Expected("an object", json));
        // The root is handed straight to ParseObject, which does not expand instances. Children of
        // the root may be instances.
        if (json.contains("template")) ThrowFileError(template_file.display, "a template's root cannot be an instance");
        TemplateDefinition made;
        // The alias is only noted here; ParseObject reports an "id" that is empty or not a string.
        if (json.contains("id") && json["id"].is_string()) made.root_alias = json["id"].get<std::string>();
        ParseObject(json, {template_file.display, -1, "", true, "root"}, made.objects);
        // Checked on the relative ids, so a clash is reported once against the template file and
        // not against a scene that uses it.
        CheckUniqueIds(made.objects, template_file.display);
        stack_.pop_back();
        return cache_.emplace(name, std::move(made)).first->second;
    }

private:
    // Settles the id and name first, since the messages need them, then checks the keys, reads the
    // components, and appends the object followed by its descendants.
    void ParseObject(const Json& json, const ObjectContext& context, std::vector<ObjectDefinition>& out) {
        const std::string& file = context.file;
        ObjectDefinition object;
        object.parent = context.parent;
        const bool has_id = json.contains("id");
        if (has_id && (!json["id"].is_string() || json["id"].get<std::string>().empty()))
            ThrowFileError(file, context.where + ": " + FieldLabel("id") + Expected("a non-empty string", json["id"]));
        // Read ahead of the key loop because the name may form the id and appears in the messages.
        if (json.contains("name")) {
            if (!json["name"].is_string())
                ThrowFileError(file, context.where + ": " + FieldLabel("name") + Expected("string", json["name"]));
            object.name = json["name"].get<std::string>();
        }
        if (context.template_root) {
            object.id = "";  // the instance's id takes its place
        } else if (has_id) {
            // An explicit id is taken as written, without the parent's id in front: a child of
            // "crate" with the id "lid" is "lid", not "crate/lid".
            object.id = json["id"].get<std::string>();
        } else if (!context.parent_id.empty() || context.parent >= 0) {
            if (object.name.empty()) ThrowFileError(file, context.where + ": an object needs a \"name\" or an \"id\"");
            // A child named "Lid" under "crate" becomes "crate/Lid", so renaming it or changing
            // the parent's id changes this id and breaks references to it. Under a template root
            // the parent id is empty and the result is just "Lid", which is why the branch also
            // tests the parent index.
            object.id = JoinId(context.parent_id, object.name);  // children may go without an id
        } else {
            ThrowFileError(file,
                           context.where + (object.name.empty() ? "" : " (" + object.name + ")") + ": missing \"id\"");
        }
        if (object.name.empty()) object.name = object.id;
        const std::string label_id = object.id.empty() ? context.where : object.id;

        for (const auto& [key, value] : json.items()) {
            if (!IsOneOf(key, kObjectKeys))
                ThrowObjectError(file, label_id, object.name, "unknown key \"" + key + "\"");
            try {
                // The result is ignored: it is false for "id", "components" and "children", which
                // are handled outside this loop.
                ApplyRootProperty(object, key, value);
            } catch (const FieldError& error) {
                ThrowObjectError(file, label_id, object.name, FieldLabel(key) + error.what());
            }
        }
        // Must come before ParseComponents. Entry 0 is the transform even when the file lists
        // none, and both ParseComponents and SceneBuilder count on that.
        object.components.push_back({&Transform::StaticType(), "", Json::object(), {}});
        if (json.contains("components")) ParseComponents(json["components"], file, label_id, object);

        // The index the object is about to get. With 3 entries in `out` it becomes 3, and its
        // children are parsed with parent 3 after it has been appended, which keeps parents in
        // front.
        const int index = static_cast<int>(out.size());
        const std::string id = object.id;  // `out` grows below, so no reference into it
        out.push_back(std::move(object));
        if (json.contains("children")) ParseList(json["children"], file, index, id, label_id + ".children", out);
    }

    // Name, tag, layer, active and the local pose; other keys are not root properties.
    static bool ApplyRootProperty(ObjectDefinition& object, const std::string& key, const Json& value) {
        if (key == "name") {
            if (!value.is_string()) throw FieldError(Expected("string", value));
            object.name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string()) throw FieldError(Expected("string", value));
            object.tag = value.get<std::string>();
        } else if (key == "layer") {
            if (!value.is_number_integer()) throw FieldError(Expected("int", value));
            // Read as 64 bits so that the range is tested before narrowing: 4294967296 is rejected
            // here, while a 32-bit int could have turned it into layer 0.
            const auto layer = value.get<int64_t>();
            if (layer < 0 || layer > 31) throw FieldError(std::to_string(layer) + " is outside 0..31");
            object.layer = static_cast<int>(layer);
        } else if (key == "active") {
            if (!value.is_boolean()) throw FieldError(Expected("bool", value));
            object.active = value.get<bool>();
        } else if (key == "position" || key == "rotation" || key == "scale") {
            // Whole numbers count as numbers too, so [0, 1, 0] is accepted.
            if (!value.is_array() || value.size() != 3 ||
                !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
                throw FieldError(Expected("an array of 3 numbers", value));
            Vector3& target = key == "position" ? object.position : key == "rotation" ? object.rotation : object.scale;
            target = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        } else {
            return false;
        }
        return true;
    }

    // Expects the transform entry to be in object.components already. Other components are
    // appended in file order, the order in which SceneBuilder adds them.
    static void ParseComponents(const Json& list, const std::string& file, const std::string& id,
                                ObjectDefinition& object) {
        if (!list.is_array())
            ThrowObjectError(file, id, object.name, FieldLabel("components") + Expected("an array", list));
        for (const Json& entry : list) {
            // Always throws, and the code below relies on it: for instance, `type` is used without
            // another null test.
            auto fail = [&](const std::string& detail) { ThrowObjectError(file, id, object.name, detail); };
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                fail("a component needs a \"type\": " + JsonExcerpt(entry));
            for (const auto& [key, value] : entry.items())
                if (!IsOneOf(key, kComponentKeys))
                    fail("component " + JsonExcerpt(entry["type"]) + ": unknown key \"" + key + "\"");
            const std::string type_name = entry["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(type_name);
            if (type == nullptr) fail("unknown component type \"" + TextExcerpt(type_name) + "\"");
            ComponentDefinition* component = nullptr;
            if (type == &Transform::StaticType()) {
                component = &object.components.front();  // the object's own transform, set up here
                // A repeated Transform is noticed by the fields or saved names that an earlier
                // entry left behind.
                if (!component->fields.empty() || !component->saved.empty()) fail("more than one Transform entry");
            } else {
                if (!type->create) fail("component type \"" + type_name + "\" cannot be created");
                object.components.push_back({type, "", Json::object(), {}});
                // Taken after the push, which may move the vector's elements. The pointer is used
                // only until the next entry is read.
                component = &object.components.back();
            }
            if (entry.contains("id")) {
                if (!entry["id"].is_string() || entry["id"].get<std::string>().empty())
                    fail("component " + type_name + ": " + FieldLabel("id") +
                         Expected("a non-empty string", entry["id"]));
                component->id = entry["id"].get<std::string>();
            }
            if (entry.contains("fields")) {
                if (!entry["fields"].is_object())
                    fail("component " + type_name + ": " + FieldLabel("fields") +
                         Expected("an object", entry["fields"]));
                MergeFields(*component, entry["fields"], fail);
            }
            if (entry.contains("saved")) {
                const Json& saved = entry["saved"];
                if (!saved.is_array()) fail(FieldLabel("saved") + Expected("an array of field names", saved));
                for (const Json& name : saved) {
                    if (!name.is_string()) fail(FieldLabel("saved") + Expected("a field name", name));
                    // Checked against the type, so a misspelt name fails the load instead of
                    // silently never being saved.
                    if (type->FindField(name.get<std::string>()) == nullptr)
                        fail(FieldLabel(name.get<std::string>()) + UnknownField(*type, name.get<std::string>()));
                    component->saved.push_back(name.get<std::string>());
                }
            }
        }
    }

    // Replaces values key by key and keeps the rest: {a: 1, b: 2} merged with {b: 5} gives {a: 1,
    // b: 5}. A value that is itself an object is replaced whole, not merged. Only the names are
    // checked here; a value of the wrong kind shows up when SceneBuilder reads the field.
    template <class Fail>
    static void MergeFields(ComponentDefinition& component, const Json& fields, Fail&& fail) {
        for (const auto& [key, value] : fields.items()) {
            if (component.type->FindField(key) == nullptr) fail(FieldLabel(key) + UnknownField(*component.type, key));
            component.fields[key] = value;
        }
    }

    // Expands an instance into copies of the template's objects at the end of `out`. The steps run
    // in a fixed order: copy, shift the parents, prefix ids and references, then apply the
    // overrides.
    void ParseInstance(const Json& json, const ObjectContext& context, std::vector<ObjectDefinition>& out) {
        const std::string& file = context.file;
        if (!json["template"].is_string())
            ThrowFileError(
                file, context.where + ": " + FieldLabel("template") + Expected("a template name", json["template"]));
        const std::string template_name = json["template"].get<std::string>();
        if (!json.contains("id") || !json["id"].is_string() || json["id"].get<std::string>().empty())
            ThrowFileError(file, context.where + " (" + template_name + "): a template instance needs an \"id\"");
        const std::string id = json["id"].get<std::string>();
        const Json overrides = json.contains("overrides") ? json["overrides"] : Json::object();
        // Messages call the instance by its overridden name when there is a usable one, otherwise
        // by the template's name.
        std::string label = template_name;
        if (overrides.is_object() && overrides.contains("name") && overrides["name"].is_string())
            label = overrides["name"].get<std::string>();
        for (const auto& [key, value] : json.items())
            if (!IsOneOf(key, kInstanceKeys)) ThrowObjectError(file, id, label, "unknown key \"" + key + "\"");
        if (!overrides.is_object())
            ThrowObjectError(file, id, label, FieldLabel("overrides") + Expected("an object", overrides));

        // A reference into the cache that later instances share, so changes go to the copies only.
        const TemplateDefinition& made = Template(template_name, file, id, label);
        const int base = static_cast<int>(out.size());
        for (const ObjectDefinition& source : made.objects) {
            ObjectDefinition copy = source;
            // The root's empty id becomes the instance id, and "Lid" in instance "crate1" becomes
            // "crate1/Lid". Nested instances were expanded when the template was parsed, so their
            // ids simply gain another level, as in "crate1/lock/Key".
            copy.id = JoinId(id, source.id);
            // Shifts indexes from the template's list to `out`: with base 5, parent 0 becomes 5
            // and parent 2 becomes 7. The root takes the parent of the instance.
            copy.parent = source.parent < 0 ? context.parent : base + source.parent;
            for (ComponentDefinition& component : copy.components) {
                if (!component.id.empty()) component.id = JoinId(id, component.id);
                PrefixReferences(component.fields, id, made.root_alias);
            }
            out.push_back(std::move(copy));
        }
        // Runs after the prefixing, so a reference inside an override is kept as written and can
        // name an object outside the instance. If this instance sits in a template itself,
        // expanding that outer template prefixes it then.
        ApplyOverrides(overrides, file, base, out);
    }

    // References inside a template name its own objects; an instance's are below the instance id.
    static void PrefixReferences(Json& value, const std::string& id, const std::string& root_alias) {
        // Matches any object with a string "ref", at any depth. The walk below does not prefix it
        // twice, because a plain string is neither an object nor an array.
        if (value.is_object()) {
            if (value.contains("ref") && value["ref"].is_string()) {
                const std::string target = value["ref"].get<std::string>();
                // With the alias "crate" and the instance id "crate1", "crate" becomes "crate1"
                // and "Lid" becomes "crate1/Lid", matching the ids given to the copies.
                value["ref"] = !root_alias.empty() && target == root_alias ? id : JoinId(id, target);
            }
            for (auto& [key, element] : value.items()) PrefixReferences(element, id, root_alias);
        } else if (value.is_array()) {
            for (Json& element : value) PrefixReferences(element, id, root_alias);
        }
    }

    // Applies the overrides to the instance whose root is at `base`. A key is a root property such
    // as "layer", a component type on the root such as "Light", or a path of child names ending in
    // a type, such as "Arm/Hand/Light". `out` does not grow here, so references into it stay
    // valid.
    static void ApplyOverrides(const Json& overrides, const std::string& file, int base,
                               std::vector<ObjectDefinition>& out) {
        for (const auto& [key, value] : overrides.items()) {
            ObjectDefinition& root = out[static_cast<size_t>(base)];
            if (IsOneOf(key, kRootOverrides)) {
                try {
                    ApplyRootProperty(root, key, value);
                } catch (const FieldError& error) {
                    ThrowObjectError(file, root.id, root.name, FieldLabel(key) + error.what());
                }
                continue;
            }
            auto fail = [&](const std::string& detail) {
                ThrowObjectError(file, root.id, root.name, "override \"" + key + "\": " + detail);
            };
            // The last slash splits off the component type: "Arm/Hand/Light" gives the path
            // "Arm/Hand" and the type "Light". Without a slash the path is empty and the target
            // stays the root.
            const size_t slash = key.rfind('/');
            const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string type_name = slash == std::string::npos ? key : key.substr(slash + 1);
            int target = base;
            // Goes down one name per round. For "Arm/Hand" the first round takes 0 to 3, "Arm";
            // the second takes 4 to 8, "Hand", with min() turning "no more slashes" into the
            // path's end; start is then 9 and the loop ends.
            for (size_t start = 0; !path.empty() && start <= path.size();) {
                const size_t end = std::min(path.find('/', start), path.size());
                const std::string child = path.substr(start, end - start);
                int found = -1;
                // The instance's objects are the tail of `out` at this point, so the search starts
                // just after its root. Names are matched among direct children only, and the first
                // match wins.
                for (size_t i = static_cast<size_t>(base) + 1; i < out.size() && found < 0; ++i)
                    if (out[i].parent == target && out[i].name == child) found = static_cast<int>(i);
                if (found < 0) fail("no child \"" + child + "\"");
                target = found;
                start = end + 1;
            }
            ObjectDefinition& object = out[static_cast<size_t>(target)];
            // Finds the first component of that type; a later one of the same type on the object
            // cannot be named by a key.
            auto component = std::find_if(object.components.begin(), object.components.end(),
                                          [&](const ComponentDefinition& c) { return c.type->name == type_name; });
            if (component == object.components.end()) fail("no component " + type_name + " on \"" + object.name + "\"");
            if (!value.is_object()) fail(Expected("an object of fields", value));
            MergeFields(*component, value, fail);
        }
    }

    std::filesystem::path root_;
    // Holds finished templates only. Template returns references into it, which std::map keeps
    // valid while others are added.
    std::map<std::string, TemplateDefinition> cache_;
    // Names of the templates being parsed right now, the outermost first.
    std::vector<std::string> stack_;
};

}  // namespace

// Joins two id parts with a slash only when both are there: "crate" and "Lid" give "crate/Lid",
// while an empty part yields the other unchanged.
std::string JoinId(const std::string& base, const std::string& relative) {
    if (base.empty()) return relative;
    if (relative.empty()) return base;
    return base + "/" + relative;
}

SceneDefinition ParseScene(const std::filesystem::path& content_root, const std::string& scene_name) {
    const ContentFile file = SceneFile(content_root, scene_name);
    const Json json = ReadContentJson(file);
    if (!json.is_object()) ThrowFileError(file.display, Expected("an object", json));
    SceneDefinition scene;
    scene.name = scene_name;
    scene.file = file.display;
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            // Comparing as JSON also rejects a name that is not a string. The key may be left out,
            // but when present it must match the file's name.
            if (value != Json(scene_name))
                ThrowFileError(file.display,
                               FieldLabel("name") + "expected \"" + scene_name + "\", found " + JsonExcerpt(value));
        } else if (key == "settings") {
            if (!value.is_object()) ThrowFileError(file.display, FieldLabel("settings") + Expected("an object", value));
            scene.settings = value;
        } else if (key != "objects") {
            ThrowFileError(file.display, "unknown key \"" + key + "\"");
        }
    }
    DefinitionParser parser(content_root);
    // Top-level entries start with no parent and no parent id, so each of them needs an id of its
    // own. A scene without "objects" parses to an empty list.
    if (json.contains("objects")) parser.ParseList(json["objects"], file.display, -1, "", "objects", scene.objects);
    // Runs on the expanded list, so it also catches an object with the id "crate1/Lid" next to an
    // instance "crate1" that has a child "Lid".
    CheckUniqueIds(scene.objects, file.display);
    return scene;
}

// Lets a template be built on its own, for checking, through the same expansion that an instance
// in a scene goes through.
SceneDefinition ParseTemplateAsScene(const std::filesystem::path& content_root, const std::string& template_name) {
    const ContentFile file = TemplateFile(content_root, template_name);
    SceneDefinition scene;
    scene.name = template_name;
    scene.file = file.display;
    DefinitionParser parser(content_root);
    const Json instance = {{"id", template_name}, {"template", template_name}};
    // No further id check is needed: Template has checked the relative ids, and putting one common
    // prefix before them keeps them distinct.
    parser.ParseEntry(instance, {file.display, -1, "", false, "root"}, scene.objects);
    return scene;
}

}  // namespace engine
