#include "engine/render/particles/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem(ParticleSettings initial, std::uint32_t seed)
    : settings(std::move(initial)), random_state_(seed == 0 ? 1u : seed) {}

void ParticleSystem::Play() { emitting_ = true; }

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
    return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit() {
    // A direction inside the cone around local +Z, uniform over the cap.
    const float max_angle = glm::radians(std::clamp(settings.cone_angle, 0.0f, 180.0f));
    const float cos_theta = 1.0f - Random01() * (1.0f - std::cos(max_angle));
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = Random01() * 6.28318530718f;
    const Vector3 local_direction(sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta);
    Particle particle;
    particle.lifetime = std::max(settings.lifetime, 1e-4f);
    if (settings.space == ParticleSpace::World) {
        particle.position = position;
        particle.velocity = rotation * local_direction * settings.start_speed;
    } else {
        particle.velocity = local_direction * settings.start_speed;
    }
    particles_.push_back(particle);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Gravity is a world direction; in local space it is turned into the system's frame.
    const Vector3 gravity =
        settings.space == ParticleSpace::World ? settings.gravity : glm::inverse(rotation) * settings.gravity;
    for (auto& particle : particles_) {
        particle.age += dt;
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    emit_accumulator_ += std::max(0.0f, settings.emission_rate) * dt;
    while (emit_accumulator_ >= 1.0f) {
        emit_accumulator_ -= 1.0f;
        if (static_cast<int>(particles_.size()) < settings.max_particles) Emit();
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return settings.space == ParticleSpace::World ? particle.position : position + rotation * particle.position;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Lerp(settings.start_color, settings.end_color, particle.age / particle.lifetime);
}

}  // namespace engine
