#include "engine/navigation/nav_crowd_detour.h"

#include <algorithm>

#include "engine/navigation/nav_mesh_detour.h"

namespace engine {

namespace {

// Neighbour search and path smoothing ranges, in agent radii.
constexpr float kQueryRangeRadii = 8.0f;
constexpr float kPathOptimizationRadii = 30.0f;

struct AvoidanceLevel {
    unsigned char divisions;
    unsigned char rings;
    unsigned char depth;
};
// Low, Medium, Good, High: more velocity samples give smoother steering at more cost.
constexpr AvoidanceLevel kAvoidanceLevels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

}  // namespace

bool InitDetourCrowd(dtCrowd& crowd, const NavMesh& nav_mesh, const NavCrowdSettings& settings) {
    if (!crowd.init(settings.max_agents, settings.max_agent_radius, nav_mesh.Detour().mesh)) {
        return false;
    }
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    for (int level = 0; level < 4; ++level) {
        params.adaptiveDivs = kAvoidanceLevels[level].divisions;
        params.adaptiveRings = kAvoidanceLevels[level].rings;
        params.adaptiveDepth = kAvoidanceLevels[level].depth;
        crowd.setObstacleAvoidanceParams(level, &params);
    }
    return true;
}

dtCrowdAgentParams MakeDetourAgentParams(const NavAgentParams& params, float obstacle_reach,
                                         bool hold) {
    dtCrowdAgentParams out{};
    out.radius = params.radius;
    out.height = params.height;
    out.maxAcceleration = params.acceleration;
    out.maxSpeed = hold ? 0.0f : params.speed;
    // Wide enough to see the edge of the largest obstacle coming.
    out.collisionQueryRange =
        std::max(params.radius * kQueryRangeRadii, params.radius * 2.0f + obstacle_reach);
    out.pathOptimizationRange = params.radius * kPathOptimizationRadii;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Steering with no speed has nothing to choose from; skip it while holding.
    if (params.avoidance != NavAvoidanceQuality::None && !hold) {
        out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        out.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(params.avoidance) - 1);
    }
    return out;
}

dtCrowdAgentParams MakeDetourObstacleParams(float radius, float height) {
    dtCrowdAgentParams out{};
    out.radius = radius;
    out.height = height;
    // Never steered or moved; the ranges only need to be valid.
    out.collisionQueryRange = std::max(radius, 0.1f);
    out.pathOptimizationRange = out.collisionQueryRange;
    return out;
}

}  // namespace engine
