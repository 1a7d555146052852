#pragma once
// A particle emitter on a scene object, wrapping the server's ParticleSystem
// (hence the longer name). The particle service simulates it in the animation
// phase with the game's frame time; the renderer only draws it.
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/particles/particles.h"
#include "engine/render/render_assets.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystemComponent final : public Component {
    KESTRO_COMPONENT(ParticleSystemComponent, Component)

public:
    bool play_on_awake = true;
    float duration = 5.0f;  // one emission cycle
    bool looping = true;
    float start_delay = 0.0f;
    std::vector<ParticleBurst> bursts;
    float emission_rate = 10.0f;  // per second
    float lifetime = 2.0f;
    float speed = 1.0f;
    float size = 0.2f;
    Color start_color{1.0f};
    Color end_color{1.0f, 1.0f, 1.0f, 0.0f};
    ParticleSpace simulation_space = ParticleSpace::World;
    float cone_angle = 25.0f;
    Vector3 gravity{0.0f};
    int max_particles = 1000;
    bool additive = false;
    AssetRef<TextureAsset> texture;  // empty: a soft round dot
    // Particles that meet a solid collider on these layers end there; the
    // system's object and the hit object get the named message
    // "OnParticleCollision" with the other side (the collider, or this system).
    bool collide = false;
    int collision_layers = -1;

    // `with_children` also reaches the systems on the objects below this one.
    void Play(bool with_children = true);
    void Stop(bool with_children = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool with_children = true);
    // True while emitting (or waiting out the start delay) or while a particle
    // is alive: false once a non-looping system and its particles are done.
    bool IsPlaying() const { return system_.IsPlaying(); }
    bool IsAlive() const { return system_.IsPlaying(); }
    bool IsEmitting() const { return system_.IsEmitting(); }
    int ParticleCount() const { return static_cast<int>(system_.Particles().size()); }

    // Takes the fields and the object's pose, then advances `dt` seconds.
    void Simulate(float dt);
    const ParticleSystem& System() const { return system_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForSystems(bool with_children, F&& call);
    void CollideWithWorld();

    ParticleSystem system_;
};

}  // namespace engine
