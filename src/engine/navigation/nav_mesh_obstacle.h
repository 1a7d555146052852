#pragma once
// An upright cylinder that agents steer around and are pushed out of. Its
// position, radius and height are read every frame, so they may change
// freely (e.g. a radius blended up and down). `center` is the middle of the
// cylinder in the object's space. It does not cut the mesh.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_crowd.h"

namespace engine {

class NavigationService;

class NavMeshObstacle final : public Component {
    KESTRO_COMPONENT(NavMeshObstacle, Component)

public:
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 center{0.0f};

    // The base of the cylinder in world space.
    Vector3 BasePosition() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationService;

    NavigationService* service_ = nullptr;
    NavObstacleId id_;
    Vector3 applied_base_{0.0f};
    float applied_radius_ = 0.0f;
    float applied_height_ = 0.0f;
};

}  // namespace engine
