#pragma once
// The touch-layout editor: while open, the movable HUD buttons can be dragged
// and touches do not press them; closing stores their places in the layout.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class TouchButton;
}

namespace kestro {

class SetController : public engine::Component {
    KESTRO_COMPONENT(SetController, engine::Component)

public:
    std::vector<engine::Ref<engine::TouchButton>> touchButtons;  // same order as the hub's HUDCustmaizable
    engine::Ref<engine::SceneObject> Crfpr;

    void OpenCustomContoller();
    void CloseCustomContoller();

private:
    // The rig holding the buttons is off in the main menu; the editor lights it for its time.
    engine::Ref<engine::SceneObject> lit_rig_;
};

}  // namespace kestro
