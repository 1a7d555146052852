#pragma once
// Base of the widgets a player works (button, slider, toggle, drop-down, input
// field): interactable, and the tint of the graphic on the same object.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_event.h"

namespace engine {

class Selectable : public Component {
    KESTRO_COMPONENT(Selectable, Component)

public:
    bool interactable = true;
    Color normal_color{1.0f};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, enabled and active, and no canvas group above says otherwise.
    bool IsInteractable() const;
    Color Tint() const { return IsInteractable() ? normal_color : disabled_color; }

protected:
    // Stores a new value; fires `changed` only when the value differs and `notify` is set.
    template <class V>
    static void ChangeValue(V& field, const V& value, SceneEventList& changed, bool notify) {
        if (field == value) return;
        field = value;
        if (notify) changed.Invoke();
    }
};

}  // namespace engine
