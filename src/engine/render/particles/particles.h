#pragma once
// CPU particle systems: the caller advances them with Simulate(dt); the renderer
// draws each live particle as a camera-facing quad.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/describer_fwd.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/meshes/texture.h"

namespace engine {

enum class ParticleSpace {
    World,  // particles stay where they were born when the system moves
    Local,  // particles move with the system
};
template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::string_view kNames[] = {"World", "Local"};
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;

    static void Describe(Describer<ParticleBurst>& d);
};

struct ParticleSettings {
    float duration = 5.0f;     // seconds of one emission cycle
    bool looping = true;       // else emission stops after one cycle
    float start_delay = 0.0f;  // seconds from Play to the cycle's start
    std::vector<ParticleBurst> bursts;
    float emission_rate = 10.0f;  // per second
    float lifetime = 2.0f;        // seconds
    float start_speed = 1.0f;     // units per second along the emit direction
    float start_size = 0.2f;      // quad edge in world units
    Color start_color{1.0f};
    Color end_color{1.0f, 1.0f, 1.0f, 0.0f};  // colour over life: start to end
    ParticleSpace space = ParticleSpace::World;
    float cone_angle = 25.0f;  // spread around the system's forward, degrees
    Vector3 gravity{0.0f};
    int max_particles = 1000;
    bool additive = false;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
};

struct Particle {
    Vector3 position{0.0f};  // world or system space, per the settings
    Vector3 previous{0.0f};  // position before the last Simulate
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, std::uint32_t seed = 1);

    ParticleSettings settings;
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;

    // Starts a new cycle (after the start delay); live particles stay.
    void Play();
    // Stops new particles; the live ones finish their lives.
    void StopEmitting();
    // Stops and removes every particle at once.
    void StopAndClear();
    // True while emitting (or waiting out the delay) or while any particle is
    // still alive; a non-looping system turns false once its cycle and all its
    // particles are done.
    bool IsPlaying() const;
    bool IsEmitting() const { return emitting_; }

    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return particles_; }
    // Ends one particle now (the last one takes its place).
    void RemoveParticle(size_t index);
    Vector3 WorldPosition(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

private:
    void Emit();
    void EmitBursts(float from, float to);
    void EmitCount(int count);
    void Advance(float dt);
    float Random01();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emit_accumulator_ = 0.0f;
    float delay_left_ = 0.0f;
    float cycle_time_ = 0.0f;  // seconds into the current cycle
    std::uint32_t random_state_;
};

}  // namespace engine
