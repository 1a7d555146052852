/*
 * Simulates particles on the CPU in a fixed order. Simulate moves and ages the live particles,
 * drops the expired ones, uses up the start delay and hands the remaining time to Advance. Advance
 * walks the emission cycle and creates particles through EmitBursts and EmitCount, which stops at
 * the particle limit. Positions are kept in world or system space according to the settings, and
 * WorldPosition resolves the difference for callers.
 */
#include "engine/render/particles/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A xorshift state of 0 would stay 0 forever, so seed 0 becomes 1.
ParticleSystem::ParticleSystem(ParticleSettings initial, std::uint32_t seed)
    : settings(std::move(initial)), random_state_(seed == 0 ? 1u : seed) {}

void ParticleSystem::Play() {
    emitting_ = true;
    emit_accumulator_ = 0.0f;
    delay_left_ = std::max(0.0f, settings.start_delay);
    cycle_time_ = 0.0f;
}

void ParticleSystem::StopEmitting() {
    emitting_ = false;
    emit_accumulator_ = 0.0f;
}

void ParticleSystem::StopAndClear() {
    StopEmitting();
    particles_.clear();
}

bool ParticleSystem::IsPlaying() const { return emitting_ || !particles_.empty(); }

float ParticleSystem::Random01() {
    // xorshift32: cheap and the same on every platform, so runs repeat.
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit() {
    // A direction inside the cone around local +Z, uniform over the cap.
    const float max_angle = glm::radians(std::clamp(settings.cone_angle, 0.0f, 180.0f));
    // Equal steps in the cosine cover equal areas of the cap. At a cone angle of 90 degrees, a
    // draw of 0.5 gives a cosine of 0.5, which is 60 degrees off the axis.
    const float cos_theta = 1.0f - Random01() * (1.0f - std::cos(max_angle));
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = Random01() * 6.28318530718f;
    const Vector3 local_direction(sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta);
    Particle particle;
    // The lower limit keeps ColorOf from dividing by zero.
    particle.lifetime = std::max(settings.lifetime, 1e-4f);
    if (settings.space == ParticleSpace::World) {
        // World particles take the pose once, at birth. Local ones start at the origin, unrotated,
        // and get the current pose whenever WorldPosition is asked.
        particle.position = position;
        particle.velocity = rotation * local_direction * settings.start_speed;
    } else {
        particle.velocity = local_direction * settings.start_speed;
    }
    particle.previous = particle.position;
    particles_.push_back(particle);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Gravity is a world direction; in local space it is turned into the system's frame.
    const Vector3 gravity =
        settings.space == ParticleSpace::World ? settings.gravity : glm::inverse(rotation) * settings.gravity;
    for (auto& particle : particles_) {
        particle.previous = particle.position;
        particle.age += dt;
        // Velocity changes before position: from rest, gravity -10 over 0.1 seconds gives velocity
        // -1 and a move of -0.1.
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Expired particles go before emission, which frees room under max_particles for new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    // The delay may end inside a step: with 0.3 left and a dt of 0.5, the cycle advances by 0.2.
    const float waited = std::min(delay_left_, dt);
    delay_left_ -= waited;
    if (dt > waited) Advance(dt - waited);
}

// Runs the cycle clock on by `dt`, wrapping when looping, emitting at the
// rate and firing each burst whose time it passes.
void ParticleSystem::Advance(float dt) {
    const float duration = std::max(settings.duration, 1e-4f);
    // What rounding leaves over after reaching the cycle's end is not a new cycle's time.
    constexpr float kLeftover = 1e-6f;
    while (dt > kLeftover && emitting_) {
        // A step never runs past the cycle's end. At 4.9 of 5 seconds, a dt of 0.3 becomes 0.1
        // here and 0.2 in the next cycle.
        const float step = std::min(dt, duration - cycle_time_);
        EmitBursts(cycle_time_, cycle_time_ + step);
        emit_accumulator_ += std::max(0.0f, settings.emission_rate) * step;
        EmitCount(static_cast<int>(emit_accumulator_));
        // Only the fraction carries over. At rate 10 and 0.016 seconds a frame, the seventh frame
        // reaches 1.12, emits one and keeps 0.12. Particles refused by the limit are not made up
        // for later.
        emit_accumulator_ -= std::floor(emit_accumulator_);
        cycle_time_ += step;
        dt -= step;
        if (cycle_time_ < duration) break;
        cycle_time_ = 0.0f;
        if (!settings.looping) StopEmitting();
    }
}

// The range includes `from` but not `to`. Neighbouring steps share a boundary, so a burst lying on
// it fires once.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : settings.bursts)
        if (burst.time >= from && burst.time < to) EmitCount(burst.count);
}

void ParticleSystem::EmitCount(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.max_particles; ++i) Emit();
}

void ParticleSystem::RemoveParticle(size_t index) {
    if (index >= particles_.size()) return;
    particles_[index] = particles_.back();
    particles_.pop_back();
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings.space == ParticleSpace::World ? particle.position : position + rotation * particle.position;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    // Age stays below lifetime for particles that survive Simulate, so the fraction stays below 1.
    // The colours come from the current settings, so changing them recolours live particles too.
    return Lerp(settings.start_color, settings.end_color, particle.age / particle.lifetime);
}

}  // namespace engine
