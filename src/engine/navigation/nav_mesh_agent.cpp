/*
 * Passes an agent's calls on to the crowd of the NavigationService it belongs to. Enabling and
 * disabling the component ask the service to add or remove it, and in between `service_` and `id_`
 * identify it there. Without them the methods fall back to neutral answers.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/describer.h"
#include "engine/navigation/navigation_service.h"

namespace engine {

KESTRO_REGISTER(NavMeshAgent)

void NavMeshAgent::Describe(Describer<NavMeshAgent>& d) {
    // The plain fields are reached through `params`, while is_stopped goes through its setter so
    // that a change also reaches the crowd.
    d.Field("speed", &NavMeshAgent::params, &NavAgentParams::speed)
        .Field("acceleration", &NavMeshAgent::params, &NavAgentParams::acceleration)
        .Field("angular_speed", &NavMeshAgent::params, &NavAgentParams::angular_speed)
        .Field("stopping_distance", &NavMeshAgent::params, &NavAgentParams::stopping_distance)
        .Field("radius", &NavMeshAgent::params, &NavAgentParams::radius)
        .Field("height", &NavMeshAgent::params, &NavAgentParams::height)
        .Property("is_stopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetStopped);
}

// Both the service and a valid id are needed, so callers test one pointer before using `id_`.
NavCrowd* NavMeshAgent::Crowd() const { return service_ != nullptr && id_ ? &service_->Crowd() : nullptr; }

bool NavMeshAgent::SetDestination(const Vector3& point) {
    NavCrowd* crowd = Crowd();
    return crowd != nullptr && crowd->SetDestination(id_, point);
}

Vector3 NavMeshAgent::Destination() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr ? crowd->Destination(id_) : GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* crowd = Crowd()) crowd->ResetPath(id_);
}

// The flag is stored even outside a crowd, so IsStopped still reports the last request.
void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (NavCrowd* crowd = Crowd()) crowd->SetStopped(id_, stopped);
}

bool NavMeshAgent::HasPath() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr && crowd->HasPath(id_);
}

bool NavMeshAgent::PathPending() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr && crowd->PathPending(id_);
}

float NavMeshAgent::RemainingDistance() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr ? crowd->RemainingDistance(id_) : 0.0f;
}

Vector3 NavMeshAgent::Velocity() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr ? crowd->Velocity(id_) : Vector3(0.0f);
}

bool NavMeshAgent::Warp(const Vector3& point) {
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr) return false;
    // The position is read back even when placing fails, so the transform follows wherever the
    // crowd has the agent. Recording the same value in `written_position_` keeps the two equal
    // after this move.
    const bool placed = crowd->Warp(id_, point);
    written_position_ = crowd->Position(id_);
    GetTransform().SetPosition(written_position_);
    return placed;
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr && IsActiveAndEnabled() && crowd->IsOnNavMesh(id_);
}

void NavMeshAgent::OnEnable() {
    if (NavigationService* service = NavigationService::Find()) service->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // Uses the stored service rather than looking one up, so the agent leaves the same service it
    // joined.
    if (service_ != nullptr) service_->RemoveAgent(*this);
}

}  // namespace engine
