#pragma once
// A walker on the scene's navigation mesh. While enabled on an active object
// it is an agent of the NavigationService's crowd: placed where its transform
// is, it walks to its destination each frame and the service writes its
// position (feet) and turn (toward its velocity, at angular_speed) to the
// transform. Fields may be changed at any time; they apply on the next
// update. Disabled, on an inactive object or away from the mesh it reports
// that it is not on the mesh and refuses destinations. Teleport with Warp, or
// by moving the transform (also while disabled, then enabling it again).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_crowd.h"

namespace engine {

class NavigationService;

class NavMeshAgent final : public Component {
    KESTRO_COMPONENT(NavMeshAgent, Component)

public:
    NavAgentParams params;

    // False (and the old destination kept) when off the mesh or the point is not near it.
    bool SetDestination(const Vector3& point);
    Vector3 Destination() const;
    void ResetPath();
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // True from SetDestination on, while the path is still pending too.
    bool HasPath() const;
    bool PathPending() const;
    // Along the path; 0 without one.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    bool Warp(const Vector3& point);
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationService;

    NavCrowd* Crowd() const;

    NavigationService* service_ = nullptr;  // set while in the crowd
    NavAgentId id_;
    bool stopped_ = false;
    NavAgentParams applied_;  // what the crowd was last given
    Vector3 written_position_{0.0f};  // where the service last put the transform
};

}  // namespace engine
