#pragma once
// Agents that walk a NavMesh with local avoidance, and cylinder obstacles
// they steer around. Positions are the agents' feet, in metres; time in seconds.
//
// Obstacles join the crowd as agents that never move: walkers steer around
// them and are pushed out when an obstacle grows over them. They do not cut
// holes in the mesh, so paths still run through them and are only bent
// locally.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class DetourCrowdState;  // the library crowd, kept out of this header

enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

struct NavAgentParams {
    float speed = 3.5f;             // m/s
    float acceleration = 8.0f;      // m/s², also used to brake
    float angular_speed = 120.0f;   // degrees/s; kept for whoever turns the object
    float stopping_distance = 0.0f; // stops this far (along the path) from the destination
    float radius = 0.5f;
    float height = 2.0f;
    NavAvoidanceQuality avoidance = NavAvoidanceQuality::High;

    friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

struct NavCrowdSettings {
    int max_agents = 512;          // agents and obstacles together
    float max_agent_radius = 2.0f; // sizes the neighbour grid; larger radii still work
    float placement_radius = 1.0f; // how far from the mesh an agent or destination may be
};

// A removed agent's handle does not name a later agent in its slot (until the
// slot has been reused 65536 times).
struct NavAgentId {
    std::uint32_t value = 0;  // 0: no agent
    explicit operator bool() const { return value != 0; }
    friend bool operator==(NavAgentId, NavAgentId) = default;
};

struct NavObstacleId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(NavObstacleId, NavObstacleId) = default;
};

// Calls naming a removed or unknown agent do nothing and return false (or a zero value).
class NavCrowd {
public:
    explicit NavCrowd(std::shared_ptr<const NavMesh> nav_mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Moves every agent and obstacle onto another mesh (e.g. after a rebuild),
    // keeping their positions and destinations.
    void SetNavMesh(std::shared_ptr<const NavMesh> nav_mesh);
    const NavMesh& Mesh() const { return *nav_mesh_; }

    // Invalid id (and a logged error) when the crowd is full or the parameters are bad.
    NavAgentId AddAgent(const Vector3& position, const NavAgentParams& params = {});
    bool RemoveAgent(NavAgentId agent);
    bool SetParams(NavAgentId agent, const NavAgentParams& params);
    const NavAgentParams* Params(NavAgentId agent) const;

    // False when the agent is off the mesh or the point is not near the mesh.
    bool SetDestination(NavAgentId agent, const Vector3& point);
    bool ResetPath(NavAgentId agent);
    // A stopped agent holds its place but keeps its destination for when it goes on.
    bool SetStopped(NavAgentId agent, bool stopped);
    bool IsStopped(NavAgentId agent) const;
    // True from SetDestination on, while the path is still pending too.
    bool HasPath(NavAgentId agent) const;
    bool PathPending(NavAgentId agent) const;
    // Along the path to the destination; 0 without one.
    float RemainingDistance(NavAgentId agent) const;
    Vector3 Destination(NavAgentId agent) const;
    Vector3 Position(NavAgentId agent) const;
    Vector3 Velocity(NavAgentId agent) const;
    // Teleports onto the mesh near `point` and drops the path. False (and the
    // agent stays where it was put, off the mesh) when no mesh is near.
    bool Warp(NavAgentId agent, const Vector3& point);
    bool IsOnNavMesh(NavAgentId agent) const;
    // A disabled agent leaves the crowd; enabling puts it back where it was
    // and resumes its destination.
    bool SetEnabled(NavAgentId agent, bool enabled);
    bool IsEnabled(NavAgentId agent) const;

    // `position` is the centre of the cylinder's base.
    NavObstacleId AddObstacle(const Vector3& position, float radius, float height);
    bool SetObstacle(NavObstacleId obstacle, const Vector3& position, float radius, float height);
    bool RemoveObstacle(NavObstacleId obstacle);

    int AgentCount() const;
    int ObstacleCount() const;

    void Update(float dt);

private:
    struct Agent;
    struct Obstacle;

    Agent* Find(NavAgentId agent);
    const Agent* Find(NavAgentId agent) const;
    Obstacle* Find(NavObstacleId obstacle);
    bool JoinCrowd(Agent& agent);
    void LeaveCrowd(Agent& agent);
    bool RequestDestination(Agent& agent);
    void ApplyMotion(Agent& agent, bool hold);
    bool JoinCrowd(Obstacle& obstacle);
    void RefreshQueryRanges();

    std::shared_ptr<const NavMesh> nav_mesh_;
    NavCrowdSettings settings_;
    std::unique_ptr<DetourCrowdState> crowd_;
    std::vector<Agent> agents_;
    std::vector<Obstacle> obstacles_;
    std::vector<std::uint32_t> free_agents_;
    std::vector<std::uint32_t> free_obstacles_;
    float obstacle_reach_ = 0.0f;  // largest obstacle radius the query ranges cover
};

}  // namespace engine
