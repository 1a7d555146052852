#pragma once
// Swaps two objects when it goes: its object destroyed or its scene unloaded.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class DisabledScript : public engine::Component {
    KESTRO_COMPONENT(DisabledScript, engine::Component)

public:
    engine::Ref<engine::SceneObject> disableObject;
    engine::Ref<engine::SceneObject> enabledObject;

    void OnDestroy() override;
};

}  // namespace kestro
