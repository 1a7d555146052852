#pragma once
// Settings for a whole branch of UI: alpha multiplies every graphic below,
// and interactable / blocks_raycasts switch off widgets and pointer hits below.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
    KESTRO_COMPONENT(CanvasGroup, Component)

public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;  // false: touches go through to what lies beneath
};

// The combined effect of the enabled groups on an object and its parents.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;

    GroupEffect Under(const CanvasGroup& group) const {
        return {alpha * group.alpha, interactable && group.interactable, blocks_raycasts && group.blocks_raycasts};
    }
};
GroupEffect GroupEffectOf(const SceneObject& object);

}  // namespace engine
