#include "engine/scene/template.h"

#include <algorithm>
#include <vector>

#include "engine/scene/content_files.h"
#include "engine/scene/content_validation.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_error.h"

namespace engine {
namespace {

// Templates being read right now: one that names itself would be read forever.
std::vector<std::string>& LoadingNow() {
    static std::vector<std::string> names;
    return names;
}

// The copy is placed before the batch ends, so its OnCreate already sees the pose.
template <class Place>
Ref<SceneObject> Build(World& world, const Template& source, Place&& place) {
    // The template's own ids only resolve references inside this copy.
    SceneIdentity identity;
    world.BeginConstruction();
    SceneBuilder builder(world, source.Definition(), identity);
    builder.CreateObjects(builder.Total());
    builder.ReadFields(builder.Total());  // checked when the template was loaded
    Ref<SceneObject> root = builder.Objects().front();
    place(root->GetTransform());
    world.EndConstruction();
    return root;
}

}  // namespace

std::shared_ptr<Template> Template::Load(const std::filesystem::path& content_root, const std::string& name) {
    auto& loading = LoadingNow();
    if (std::find(loading.begin(), loading.end(), name) != loading.end())
        ThrowFileError(TemplateFile(content_root, name).display, "the template names itself in a field");
    loading.push_back(name);
    struct Done {
        std::vector<std::string>& loading;
        ~Done() { loading.pop_back(); }
    } done{loading};

    auto made = std::make_shared<Template>();
    made->definition_ = ParseTemplateAsScene(content_root, name);
    // Every value is read once here, so a copy made in play cannot fail halfway.
    World scratch;
    BuildInScratchWorld(scratch, made->definition_);
    return made;
}

Ref<SceneObject> Instantiate(World& world, const Template& source, Transform* parent) {
    return Build(world, source, [&](Transform& root) {
        if (parent != nullptr) root.SetParent(parent, false);
    });
}

Ref<SceneObject> Instantiate(World& world, const Template& source, const Vector3& position,
                             const Quaternion& rotation, Transform* parent) {
    return Build(world, source, [&](Transform& root) {
        if (parent != nullptr) root.SetParent(parent, false);
        root.SetPosition(position);
        root.SetRotation(rotation);
    });
}

}  // namespace engine
