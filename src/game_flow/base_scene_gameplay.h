#pragma once
// The per-level driver, one in each level scene. The level-driver issue fills in
// its loops, the checkpoint restore and the level's end; here it registers with
// the hub and runs the hub's level start.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace kestro {

class BaseSceneGameplay : public engine::Component {
    KESTRO_COMPONENT(BaseSceneGameplay, engine::Component)

public:
    float show_HUD_AfterSeconds = 0.0f;

    void OnCreate() override;
    void OnStart() override;

    // The level is over: advance, save and load the next one.
    virtual void OnEndScene();
};

}  // namespace kestro
