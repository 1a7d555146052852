#pragma once
// Internal to the navigation module (and its benchmark): how NavCrowd sets up
// DetourCrowd, shared so the benchmark's direct baseline matches it exactly.
#include <DetourCrowd.h>

#include "engine/navigation/nav_crowd.h"

namespace engine {

class DetourCrowdState {
public:
    DetourCrowdState() = default;
    ~DetourCrowdState() { dtFreeCrowd(crowd); }
    DetourCrowdState(const DetourCrowdState&) = delete;
    DetourCrowdState& operator=(const DetourCrowdState&) = delete;

    dtCrowd* crowd = nullptr;
};

// Initialises `crowd` on `nav_mesh` with one avoidance setup per quality level.
bool InitDetourCrowd(dtCrowd& crowd, const NavMesh& nav_mesh, const NavCrowdSettings& settings);

// `obstacle_reach` widens the neighbour search so large obstacles are seen;
// `hold` keeps the agent in place while it keeps its path.
dtCrowdAgentParams MakeDetourAgentParams(const NavAgentParams& params, float obstacle_reach,
                                         bool hold);
dtCrowdAgentParams MakeDetourObstacleParams(float radius, float height);

}  // namespace engine
