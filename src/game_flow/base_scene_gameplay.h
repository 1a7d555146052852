#pragma once
// The per-level driver, one in each level scene. So far it registers with the
// hub, runs the hub's level start and ends the level; its loops and the
// checkpoint restore are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/scene/template.h"

namespace kestro {

class BaseSceneGameplay : public engine::Component {
    KESTRO_COMPONENT(BaseSceneGameplay, engine::Component)

public:
    float show_HUD_AfterSeconds = 0.0f;
    std::vector<engine::AssetRef<engine::Template>> randZombiesPrfbs;

    void OnCreate() override;
    void OnStart() override;

    // The level is over: advance, save and load the next one.
    virtual void OnEndScene();
};

}  // namespace kestro
