/*
 * Connects a ParticleSystem to a scene object. Each Simulate copies the public fields and the
 * object's pose into the system, advances it, and then, if asked, ends particles whose last step
 * crossed a collider and sends the collision messages. Play, Stop and Clear act on the system
 * directly, either on this one or on those found in the object's subtree. Enabling joins the
 * render registry's list and disabling leaves it, which decides whether the particle service
 * simulates the component.
 */
#include "engine/render/particles/particle_system_component.h"

#include <algorithm>
#include <vector>

#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/render_registry.h"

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
        .Field("collide", &ParticleSystemComponent::collide)
        .Field("collision_layers", &ParticleSystemComponent::collision_layers)
        .Method("Play", &ParticleSystemComponent::Play)
        .Method("Stop", &ParticleSystemComponent::Stop)
        .Method("Clear", &ParticleSystemComponent::Clear);
}

// With children, this component's own system is reached through the search like the others, not by
// a separate call.
template <class F>
void ParticleSystemComponent::ForSystems(bool with_children, F&& call) {
    if (!with_children) {
        call(system_);
        return;
    }
    for (const auto& found : Object().GetComponentsInChildren<ParticleSystemComponent>(true))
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
        // StopAndClear also ends emission, so the state is read first and Play restores it. Play
        // starts the cycle afresh: a system 3 seconds into its cycle goes back to 0 and waits out
        // its start delay again.
        const bool emitting = system.IsEmitting();
        system.StopAndClear();
        if (emitting) system.Play();
    });
}

void ParticleSystemComponent::Simulate(float dt) {
    // The component's fields are the source of truth. They are copied on every step, so a change
    // made by a script shows in the next one, and anything written straight into system_.settings
    // here is overwritten.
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
    // The pose must be in place before the step, because new particles are born from it and local
    // gravity is turned by it.
    system_.position = GetTransform().Position();
    system_.rotation = GetTransform().Rotation();
    system_.Simulate(dt);
    if (collide) CollideWithWorld();
}

// Casts a ray along the path each particle took in the last step, so a fast particle can't skip
// over a thin collider.
void ParticleSystemComponent::CollideWithWorld() {
    std::vector<Ref<Component>> hit;
    // Runs from the end because RemoveParticle moves the last particle into the freed slot. With 5
    // particles, removing index 2 brings in number 4, which has already been tested.
    for (size_t i = system_.Particles().size(); i-- > 0;) {
        const Particle& particle = system_.Particles()[i];
        // The old position goes through WorldPosition on a copy, so both particle spaces work. In
        // local space both ends use the current pose, so the system's own movement is not part of
        // the path.
        Particle before = particle;
        before.position = particle.previous;
        const Vector3 from = system_.WorldPosition(before);
        const Vector3 travel = system_.WorldPosition(particle) - from;
        const float length = glm::length(travel);
        RaycastHit found;
        // Particles born in this step have equal positions and are skipped here, which also avoids
        // a ray without direction.
        if (length <= 0.0f || !Physics::Raycast(from, travel, length, found, collision_layers)) continue;
        // `particle` refers into the list and must not be used after this line.
        system_.RemoveParticle(i);
        Component* collider = found.collider.Get();
        // Each collider is noted once, so twenty particles hitting one wall in a step cause a
        // single pair of messages.
        if (std::none_of(hit.begin(), hit.end(), [&](const Ref<Component>& known) { return known.Get() == collider; }))
            hit.emplace_back(collider);
    }
    // Messages go out only after the particle loop, since a handler may disable this component and
    // so clear the list. A handler may also remove either side, which is why both references are
    // tested again before each send.
    const Ref<Component> self = this;
    for (const Ref<Component>& collider : hit) {
        if (self) Object().SendMessage("OnParticleCollision", Arg(collider));
        if (collider && self) collider->Object().SendMessage("OnParticleCollision", Arg(self));
    }
}

void ParticleSystemComponent::OnEnable() {
    RenderRegistry::Join(*this);
    // Runs on every enable, not only the first: OnDisable cleared the particles, so the effect
    // begins anew.
    if (play_on_awake) system_.Play();
}

void ParticleSystemComponent::OnDisable() {
    RenderRegistry::Leave(*this);
    system_.StopAndClear();
}

}  // namespace engine
