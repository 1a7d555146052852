#pragma once
// References and assets written by stable id and name, shared by scene files
// and the auto-save:
//   object:    {"ref": "door1"}
//   component: {"ref": "door1", "component": "Door"}   (+ "index": n for the n-th of that type)
//   elsewhere: + "scene": "main_menu" when the target belongs to another scene (kept objects)
//   asset:     "door_creak"
// A scene file must resolve every reference; the auto-save reads a vanished
// target as empty.
#include <string>

#include "engine/core/type_info.h"
#include "engine/scene/scene_identity.h"

namespace engine {

class StableIdCodec final : public ReferenceCodec {
public:
    enum class Unresolved { Error, Empty };

    StableIdCodec(const SceneIdentity& identity, std::string scene, Unresolved unresolved)
        : identity_(identity), scene_(std::move(scene)), unresolved_(unresolved) {}

    Json WriteReference(const Entity* target) const override;
    Entity* ReadReference(const Json& value) const override;
    std::shared_ptr<Asset> ReadAsset(const Json& value) const override;

private:
    Entity* Missing(const std::string& what) const;

    const SceneIdentity& identity_;
    std::string scene_;
    Unresolved unresolved_;
};

}  // namespace engine
