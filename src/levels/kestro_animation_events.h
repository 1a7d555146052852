#pragma once
// Receives the animation events of level sequences: hide and bring back the HUD,
// end the level, silence the zombies, return to the menu, kill the player.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class KestroAnimationEvents : public engine::Component {
    KESTRO_COMPONENT(KestroAnimationEvents, engine::Component)

public:
    float cameraFarDistanceRendering = 0.0f;

    void GoToNextScene();
    void Enable_Hidden_HUD();
    void Disable_Hidden_HUD();
    void EnableNoZombieMode();
    void DisableNoZombieMode();
    void GotoMainMenu();
    void Death();

private:
    bool far_clip_stored_ = false;
};

}  // namespace kestro
