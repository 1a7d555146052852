#pragma once
// A scene file read into a flat list of objects, parents before their
// children, with template instances expanded and their overrides applied.
// Everything that can be checked without building objects is checked here.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_info.h"

namespace engine {

struct ComponentDefinition {
    const TypeInfo* type = nullptr;  // "Transform" stands for the object's own transform
    std::string id;                  // optional; a reference target like an object id
    Json fields = Json::object();    // field name -> value, as written
    std::vector<std::string> saved;  // fields the auto-save keeps besides those flagged in code
};

struct ObjectDefinition {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};  // Euler degrees
    Vector3 scale{1.0f};
    int parent = -1;  // index into SceneDefinition::objects
    std::vector<ComponentDefinition> components;
};

struct SceneDefinition {
    std::string name;
    std::string file;  // as shown in messages
    Json settings = Json::object();
    std::vector<ObjectDefinition> objects;
};

// Throws SceneError naming the file, the object and the field.
SceneDefinition ParseScene(const std::filesystem::path& content_root, const std::string& scene_name);
// A template on its own, as one instance whose id is the template's name.
SceneDefinition ParseTemplateAsScene(const std::filesystem::path& content_root, const std::string& template_name);

// Joins an id to a path below it: "door1" + "hinge" -> "door1/hinge".
std::string JoinId(const std::string& base, const std::string& relative);

}  // namespace engine
