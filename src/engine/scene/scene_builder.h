#pragma once
// Builds a parsed scene in a world, in slices so that a background load can
// spread the work over frames. All objects and components are created first
// (fields keep their defaults), then field values are read, because a
// reference may point at an object further down the file. The caller owns the
// construction batch (World::BeginConstruction / EndConstruction).
#include <cstddef>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/scene_definition.h"
#include "engine/scene/scene_identity.h"
#include "engine/scene/stable_id_codec.h"

namespace engine {

class SceneBuilder {
public:
    // The definition and the identity table must outlive the builder.
    SceneBuilder(World& world, const SceneDefinition& definition, SceneIdentity& identity);

    // Each returns true once every object is through that step.
    bool CreateObjects(size_t count);
    // Throws SceneError naming the file, the object and the field.
    bool ReadFields(size_t count);

    size_t Total() const { return definition_.objects.size(); }
    size_t Created() const { return objects_.size(); }
    size_t FieldsRead() const { return fields_read_; }
    const std::vector<Ref<SceneObject>>& Objects() const { return objects_; }

private:
    World& world_;
    const SceneDefinition& definition_;
    SceneIdentity& identity_;
    StableIdCodec codec_;
    std::vector<Ref<SceneObject>> objects_;
    size_t fields_read_ = 0;
};

}  // namespace engine
