/*
 * Reveals a trail of marks over time after a use. OnStart gathers the children of _marks into
 * _trackingPaths; Action then starts RevealTrail over that list, stops the particles and disarms
 * the object.
 */
#include "levels/origin_of_tracking.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/render/particles/particle_system_component.h"
#include "levels/usable_frame.h"

namespace kestro {

KESTRO_REGISTER(OriginOfTracking)

void OriginOfTracking::Describe(engine::Describer<OriginOfTracking>& d) {
    d.Field("_signParticle", &OriginOfTracking::_signParticle)
        .Field("_trackingPaths", &OriginOfTracking::_trackingPaths)
        .Field("_marks", &OriginOfTracking::_marks);
}

void OriginOfTracking::OnStart() {
    _signParticle = GetComponent<engine::ParticleSystemComponent>();
    if (!_signParticle) engine::ReportSceneData(*this, "no ParticleSystemComponent on its object");
    if (!_marks) {
        engine::ReportSceneData(*this, "_marks is empty");
        return;
    }
    // Appends, so entries already in the list are revealed before the children.
    for (const engine::Transform* mark : _marks->GetTransform().Children()) _trackingPaths.emplace_back(mark->Object());
}

void OriginOfTracking::Action() {
    StartRoutine(RevealTrail());
    if (_signParticle) _signParticle->Stop();
    Disarm(Object());
}

engine::Routine OriginOfTracking::RevealTrail() {
    // The loop keeps its place in _trackingPaths across the waits, so the list must not change
    // while the trail runs. Three marks appear 0, 1 and 2 seconds after the routine's first step;
    // an empty entry still takes its second.
    for (const auto& mark : _trackingPaths) {
        if (mark) mark->SetActive(true);
        co_await engine::Seconds(1.0f);
    }
}

}  // namespace kestro
