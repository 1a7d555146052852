#pragma once
// The start of a trail of track marks: used once, it reveals the marks one by one.
#include <vector>

#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "levels/tracker_system.h"

namespace engine {
class ParticleSystemComponent;
}

namespace kestro {

class OriginOfTracking : public TrackerSystem {
    KESTRO_COMPONENT(OriginOfTracking, TrackerSystem)

public:
    engine::Ref<engine::ParticleSystemComponent> _signParticle;  // its own object's, when it starts
    std::vector<engine::Ref<engine::SceneObject>> _trackingPaths;  // _marks' children are added when it starts
    engine::Ref<engine::SceneObject> _marks;

    void OnStart() override;
    void Action() override;

private:
    engine::Routine RevealTrail();
};

}  // namespace kestro
