#include "engine/render/particles/particle_system_component.h"

#include "engine/core/describer.h"
#include "engine/render/live_components.h"
#include "engine/render/particles/particle_service.h"

namespace engine {

KESTRO_REGISTER(ParticleSystemComponent)

void ParticleBurst::Describe(Describer<ParticleBurst>& d) {
    d.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count, kFieldNone, {[](const int& count) { return count >= 0; }, "0 or more"});
}

void ParticleSystemComponent::Describe(Describer<ParticleSystemComponent>& d) {
    d.Field("play_on_awake", &ParticleSystemComponent::play_on_awake)
        .Field("duration", &ParticleSystemComponent::duration)
        .Field("looping", &ParticleSystemComponent::looping)
        .Field("start_delay", &ParticleSystemComponent::start_delay)
        .Field("bursts", &ParticleSystemComponent::bursts)
        .Field("emission_rate", &ParticleSystemComponent::emission_rate)
        .Field("lifetime", &ParticleSystemComponent::lifetime)
        .Field("speed", &ParticleSystemComponent::speed)
        .Field("size", &ParticleSystemComponent::size)
        .Field("start_color", &ParticleSystemComponent::start_color)
        .Field("end_color", &ParticleSystemComponent::end_color)
        .Field("simulation_space", &ParticleSystemComponent::simulation_space)
        .Field("cone_angle", &ParticleSystemComponent::cone_angle)
        .Field("gravity", &ParticleSystemComponent::gravity)
        .Field("max_particles", &ParticleSystemComponent::max_particles)
        .Field("additive", &ParticleSystemComponent::additive)
        .Field("texture", &ParticleSystemComponent::texture)
        .Method("Play", &ParticleSystemComponent::Play)
        .Method("Stop", &ParticleSystemComponent::Stop)
        .Method("Clear", &ParticleSystemComponent::Clear);
}

template <class F>
void ParticleSystemComponent::ForSystems(bool with_children, F&& call) {
    if (!with_children) {
        call(system_);
        return;
    }
    for (ParticleSystemComponent* found : Object().GetComponentsInChildren<ParticleSystemComponent>(true))
        call(found->system_);
}

void ParticleSystemComponent::Play(bool with_children) {
    ForSystems(with_children, [](ParticleSystem& system) { system.Play(); });
}

void ParticleSystemComponent::Stop(bool with_children, ParticleStopBehavior behavior) {
    ForSystems(with_children, [behavior](ParticleSystem& system) {
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            system.StopAndClear();
        } else {
            system.StopEmitting();
        }
    });
}

void ParticleSystemComponent::Clear(bool with_children) {
    ForSystems(with_children, [](ParticleSystem& system) {
        const bool emitting = system.IsEmitting();
        system.StopAndClear();
        if (emitting) system.Play();
    });
}

void ParticleSystemComponent::Simulate(float dt) {
    ParticleSettings& settings = system_.settings;
    settings.duration = duration;
    settings.looping = looping;
    settings.start_delay = start_delay;
    settings.bursts = bursts;
    settings.emission_rate = emission_rate;
    settings.lifetime = lifetime;
    settings.start_speed = speed;
    settings.start_size = size;
    settings.start_color = start_color;
    settings.end_color = end_color;
    settings.space = simulation_space;
    settings.cone_angle = cone_angle;
    settings.gravity = gravity;
    settings.max_particles = max_particles;
    settings.additive = additive;
    settings.texture = texture ? texture->texture : nullptr;
    system_.position = GetTransform().Position();
    system_.rotation = GetTransform().Rotation();
    system_.Simulate(dt);
}

void ParticleSystemComponent::OnEnable() {
    ParticleService::Of(Object().GetWorld());
    LiveComponents<ParticleSystemComponent>::Add(*this);
    if (play_on_awake) system_.Play();
}

void ParticleSystemComponent::OnDisable() {
    LiveComponents<ParticleSystemComponent>::Remove(*this);
    system_.StopAndClear();
}

}  // namespace engine
