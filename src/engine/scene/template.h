#pragma once
// A template of content/templates/<Name>.json as an asset: fields name it
// ("zombie": "RandomZombie") and Instantiate builds a fresh copy of it in a
// world, with its own references resolved inside the copy. The file is read
// and checked once, when the asset is first asked for.
#include <filesystem>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/scene_definition.h"

namespace engine {

class Template : public Asset {
public:
    // Throws SceneError naming the file, the object and the field.
    static std::shared_ptr<Template> Load(const std::filesystem::path& content_root, const std::string& name);

    const SceneDefinition& Definition() const { return definition_; }

private:
    SceneDefinition definition_;
};

// The copy's root at its template pose, under `parent` when given.
Ref<SceneObject> Instantiate(World& world, const Template& source, Transform* parent = nullptr);
// The copy's root at this world pose.
Ref<SceneObject> Instantiate(World& world, const Template& source, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
