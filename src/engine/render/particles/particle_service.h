#pragma once
// Simulates every live particle system once a frame in the animation phase,
// with the game's frame time, so systems run (and finish) in headless runs too
// and pausing the game pauses them. The renderer only draws them.
#include "engine/core/world.h"

namespace engine {

class ParticleService final : public WorldService {
public:
    explicit ParticleService(World& world) : world_(world) {}

    void OnAnimate() override;

private:
    World& world_;
};

}  // namespace engine
