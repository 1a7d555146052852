/*
 * Keeps agents and obstacles in slot lists and mirrors them into a Detour crowd that does the
 * steering. The link is crowd_index: at -1 the entry is outside the crowd and its own stored
 * position counts, otherwise an agent's live position is the crowd's npos. Destinations,
 * parameters and stop flags stay in the slots, so they outlast leaving the crowd or a change of
 * mesh. Update first decides which agents must brake, then steps the crowd; ApplyMotion carries
 * changed parameters, holds and obstacle reach to agents already in it.
 */
#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/nav_crowd_detour.h"
#include "engine/navigation/nav_mesh_detour.h"

namespace engine {

namespace {

constexpr std::uint32_t kSlotBits = 16;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
// Detour indexes agents with 16 bits.
constexpr int kMaxCrowdAgents = static_cast<int>(kSlotMask);
// Corners looked at when measuring the rest of a path.
constexpr int kMaxMeasuredCorners = 32;
// Obstacle reach grows in steps so a growing obstacle does not refresh every agent each frame.
constexpr float kReachGrowth = 1.5f;

// The low 16 bits hold slot + 1, so no valid id is 0; the high 16 hold the generation. Slot 2 in
// generation 1 gives 65536 + 3 = 65539, and FindSlot takes that apart again.
std::uint32_t MakeId(std::uint32_t slot, std::uint16_t generation) {
    return (static_cast<std::uint32_t>(generation) << kSlotBits) | (slot + 1);
}

// Works for const and mutable slot lists alike.
template <typename Slots>
auto FindSlot(Slots& slots, std::uint32_t value) -> decltype(slots.data()) {
    // Low bits of 0 wrap around to the largest unsigned value, which the size test below then
    // refuses.
    const std::uint32_t slot = (value & kSlotMask) - 1;
    if (value == 0 || slot >= slots.size()) return nullptr;
    auto& entry = slots[slot];
    // A slot that was freed and reused has a newer generation, so an old id finds nothing.
    if (!entry.alive || entry.generation != (value >> kSlotBits)) return nullptr;
    return &entry;
}

// Reuses the slot freed last, or appends one. A reused slot still holds its former contents, so
// the caller has to reset it and carry the generation over. Appending may move the vector's
// storage, so take references into it only afterwards.
template <typename Slot>
std::uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free_slots) {
    if (!free_slots.empty()) {
        const std::uint32_t slot = free_slots.back();
        free_slots.pop_back();
        return slot;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// One sum covers all three components: an infinity or NaN carries through, and opposite infinities
// add up to NaN.
bool IsFinite(const Vector3& v) { return std::isfinite(v.x + v.y + v.z); }

// Returns the first problem found, worded to follow "NavCrowd: agent " in the log, or an empty
// string when the parameters are fine.
std::string ValidateAgentParams(const NavAgentParams& p) {
    const auto bad = [](float value) { return !std::isfinite(value) || value < 0.0f; };
    if (!std::isfinite(p.radius) || p.radius <= 0.0f) return "radius must be above 0";
    if (!std::isfinite(p.height) || p.height <= 0.0f) return "height must be above 0";
    if (bad(p.speed)) return "speed must be 0 or more";
    if (bad(p.acceleration)) return "acceleration must be 0 or more";
    if (bad(p.angular_speed)) return "angular_speed must be 0 or more";
    if (bad(p.stopping_distance)) return "stopping_distance must be 0 or more";
    return {};
}

// Length of the straight path from the agent through its steering corners;
// infinite when the destination lies beyond them.
float DistanceThroughCorners(const dtCrowdAgent& agent) {
    if (agent.ncorners == 0) return dtVdist(agent.npos, agent.corridor.getTarget());
    // Without the end flag on the last corner the path goes on past it. Infinity then keeps Update
    // from treating the agent as arrived.
    if (!(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        return std::numeric_limits<float>::infinity();
    }
    // cornerVerts is a flat array of three floats per corner, so corner i starts at i * 3. The
    // first leg runs from the agent itself to corner 0.
    float distance = dtVdist(agent.npos, agent.cornerVerts);
    for (int i = 1; i < agent.ncorners; ++i) {
        distance += dtVdist(&agent.cornerVerts[(i - 1) * 3], &agent.cornerVerts[i * 3]);
    }
    return distance;
}

}  // namespace

// Outlives the agent's stay in the crowd: disabling it or changing the mesh clears crowd_index and
// holding, while the other fields are kept for the next JoinCrowd.
struct NavCrowd::Agent {
    NavAgentParams params;
    Vector3 position{0.0f};  // kept while the agent is out of the crowd
    Vector3 destination{0.0f};
    // Index in the Detour crowd, unrelated to the slot number; -1 while outside.
    int crowd_index = -1;
    // Goes up on removal and is the one field that must survive reuse of the slot.
    std::uint16_t generation = 0;
    bool alive = false;
    bool enabled = true;
    bool stopped = false;
    bool has_destination = false;
    bool holding = false;  // speed held at zero: stopped, or arrived within stopping distance
};

// The position here is the one the caller gave, and it is written back over whatever the crowd
// chooses when the obstacle joins.
struct NavCrowd::Obstacle {
    Vector3 position{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int crowd_index = -1;
    std::uint16_t generation = 0;
    bool alive = false;
};

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> nav_mesh, const NavCrowdSettings& settings)
    : settings_(settings) {
    const NavCrowdSettings defaults;
    if (settings_.max_agents < 1 || settings_.max_agents > kMaxCrowdAgents) {
        Log::Error("NavCrowd: max_agents must be from 1 to " + std::to_string(kMaxCrowdAgents) +
                   "; using " + std::to_string(defaults.max_agents));
        settings_.max_agents = defaults.max_agents;
    }
    // Written as !(x > 0) so that NaN fails the test too.
    if (!(settings_.max_agent_radius > 0.0f) || !std::isfinite(settings_.max_agent_radius)) {
        Log::Error("NavCrowd: max_agent_radius must be above 0; using the default");
        settings_.max_agent_radius = defaults.max_agent_radius;
    }
    if (!(settings_.placement_radius >= 0.0f) || !std::isfinite(settings_.placement_radius)) {
        Log::Error("NavCrowd: placement_radius must be 0 or more; using the default");
        settings_.placement_radius = defaults.placement_radius;
    }
    // A slot is appended only when none is free, so there are never more than max_agents of them.
    // With this reserve agents_ does not reallocate, and pointers handed out by Params keep
    // pointing at their slot.
    agents_.reserve(settings_.max_agents);
    // Needs settings_ to be corrected already, since the crowd is created from them. Both lists
    // are still empty, so its loops touch no crowd.
    SetNavMesh(std::move(nav_mesh));
}

// Defined here because the header only declares Agent, Obstacle and DetourCrowdState, and
// destroying the members needs their full types.
NavCrowd::~NavCrowd() = default;

// Agents leave first, because LeaveCrowd copies their live positions out of the old crowd. Then
// the new crowd is created and everything alive joins again at its stored position. An agent with
// no mesh within placement_radius stays alive with crowd_index -1.
void NavCrowd::SetNavMesh(std::shared_ptr<const NavMesh> nav_mesh) {
    for (Agent& agent : agents_) {
        if (agent.alive) LeaveCrowd(agent);
    }
    for (Obstacle& obstacle : obstacles_) obstacle.crowd_index = -1;
    crowd_.reset();  // before the old mesh it points into can go
    // A null mesh is replaced by an empty one, so nav_mesh_ can be dereferenced everywhere.
    nav_mesh_ = nav_mesh ? std::move(nav_mesh) : std::make_shared<const NavMesh>();
    crowd_ = std::make_unique<DetourCrowdState>();
    crowd_->crowd = dtAllocCrowd();
    if (crowd_->crowd == nullptr || !InitDetourCrowd(*crowd_->crowd, *nav_mesh_, settings_)) {
        Log::Error("NavCrowd: the crowd could not be created");
        dtFreeCrowd(crowd_->crowd);
        // A null crowd is the state that both JoinCrowd overloads and Update test for. All indices
        // are -1 by now, so the other methods work from the slots alone.
        crowd_->crowd = nullptr;
        return;
    }
    for (Obstacle& obstacle : obstacles_) {
        if (obstacle.alive) JoinCrowd(obstacle);
    }
    for (Agent& agent : agents_) {
        if (agent.alive) JoinCrowd(agent);
    }
}

NavCrowd::Agent* NavCrowd::Find(NavAgentId agent) { return FindSlot(agents_, agent.value); }

const NavCrowd::Agent* NavCrowd::Find(NavAgentId agent) const {
    return FindSlot(agents_, agent.value);
}

NavCrowd::Obstacle* NavCrowd::Find(NavObstacleId obstacle) {
    return FindSlot(obstacles_, obstacle.value);
}

// Returns false and leaves the agent outside when it is disabled, there is no crowd or no polygon
// lies near enough. On success the stored position is the point found on the mesh. True does not
// mean that the destination survived.
bool NavCrowd::JoinCrowd(Agent& agent) {
    if (!agent.enabled || crowd_->crowd == nullptr) return false;
    const NavMeshDetour& detour = nav_mesh_->Detour();
    const NavPolyPoint place =
        FindNearestPoly(*detour.query, detour.filter, agent.position, settings_.placement_radius);
    if (place.polygon == 0) return false;
    agent.position = place.position;
    // Only an explicit stop carries over; holding because of arrival is worked out again by
    // Update.
    agent.holding = agent.stopped;
    const dtCrowdAgentParams params = MakeDetourAgentParams(agent.params, obstacle_reach_, agent.holding);
    agent.crowd_index = crowd_->crowd->addAgent(&place.position.x, &params);
    if (agent.crowd_index < 0) return false;  // cannot happen: every agent has a slot
    // Needs crowd_index, so it comes after addAgent. A destination the current mesh cannot reach
    // within placement_radius is forgotten, but the agent stays in the crowd.
    if (agent.has_destination && !RequestDestination(agent)) agent.has_destination = false;
    return true;
}

// Does nothing for an agent already outside, so callers need not check first.
void NavCrowd::LeaveCrowd(Agent& agent) {
    if (agent.crowd_index < 0) return;
    // Read before removeAgent gives the entry up; from here on Position answers from this copy.
    agent.position = ToVector(crowd_->crowd->getAgent(agent.crowd_index)->npos);
    crowd_->crowd->removeAgent(agent.crowd_index);
    agent.crowd_index = -1;
    agent.holding = false;
}

bool NavCrowd::JoinCrowd(Obstacle& obstacle) {
    if (crowd_->crowd == nullptr) return false;
    const dtCrowdAgentParams params = MakeDetourObstacleParams(obstacle.radius, obstacle.height);
    obstacle.crowd_index = crowd_->crowd->addAgent(&obstacle.position.x, &params);
    if (obstacle.crowd_index < 0) return false;
    // Not walking: the crowd never moves it, yet walkers still count it as a neighbour.
    dtCrowdAgent* entry = crowd_->crowd->getEditableAgent(obstacle.crowd_index);
    entry->state = DT_CROWDAGENT_STATE_INVALID;
    // addAgent may have shifted the point onto the mesh, while an obstacle has to stand exactly
    // where it was placed.
    dtVcopy(entry->npos, &obstacle.position.x);
    return true;
}

// The agent must be in the crowd. Reads agent.destination and, on success, replaces it with the
// nearest point on the mesh; on failure it is left as it was, for the caller to restore or drop.
bool NavCrowd::RequestDestination(Agent& agent) {
    const NavMeshDetour& detour = nav_mesh_->Detour();
    const NavPolyPoint target = FindNearestPoly(*detour.query, detour.filter, agent.destination,
                                                settings_.placement_radius);
    if (target.polygon == 0) return false;
    if (!crowd_->crowd->requestMoveTarget(agent.crowd_index, target.polygon, &target.position.x)) {
        return false;
    }
    agent.destination = target.position;
    return true;
}

// Sends the agent's parameters, the current obstacle reach and the hold state to the crowd
// together. The agent must be in the crowd, and agent.stopped must be up to date before the call,
// since it decides between an immediate halt and braking.
void NavCrowd::ApplyMotion(Agent& agent, bool hold) {
    agent.holding = hold;
    const dtCrowdAgentParams params = MakeDetourAgentParams(agent.params, obstacle_reach_, hold);
    crowd_->crowd->updateAgentParameters(agent.crowd_index, &params);
    if (hold && agent.stopped) {
        // Stopping is immediate; arriving brakes with the agent's acceleration.
        dtCrowdAgent* entry = crowd_->crowd->getEditableAgent(agent.crowd_index);
        dtVset(entry->vel, 0.0f, 0.0f, 0.0f);
        dtVset(entry->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(entry->dvel, 0.0f, 0.0f, 0.0f);
    }
}

// Called after obstacle_reach_ grows, because agents in the crowd still carry the range they were
// last given. Each keeps its hold state; agents outside pick up the new reach when they join.
void NavCrowd::RefreshQueryRanges() {
    for (Agent& agent : agents_) {
        if (agent.alive && agent.crowd_index >= 0) ApplyMotion(agent, agent.holding);
    }
}

NavAgentId NavCrowd::AddAgent(const Vector3& position, const NavAgentParams& params) {
    if (const std::string problem = ValidateAgentParams(params); !problem.empty()) {
        Log::Error("NavCrowd: agent " + problem);
        return {};
    }
    if (!IsFinite(position)) {
        Log::Error("NavCrowd: agent position is not finite");
        return {};
    }
    // Obstacles occupy crowd entries as well, so both kinds count against the one limit.
    if (AgentCount() + ObstacleCount() >= settings_.max_agents) {
        Log::Error("NavCrowd: the crowd is full (" + std::to_string(settings_.max_agents) +
                   " agents and obstacles)");
        return {};
    }
    const std::uint32_t slot = TakeSlot(agents_, free_agents_);
    Agent& agent = agents_[slot];
    const std::uint16_t generation = agent.generation;
    // Clears what the slot's former agent left behind; only the generation is kept.
    agent = Agent{};
    agent.generation = generation;
    agent.alive = true;
    agent.params = params;
    agent.position = position;
    // The result is not needed: an agent off the mesh still gets a valid id, and Warp can bring it
    // onto the mesh later.
    JoinCrowd(agent);
    return NavAgentId{MakeId(slot, generation)};
}

bool NavCrowd::RemoveAgent(NavAgentId id) {
    Agent* agent = Find(id);
    if (agent == nullptr) return false;
    LeaveCrowd(*agent);
    agent->alive = false;
    // Makes ids already handed out for this slot stop matching in FindSlot.
    ++agent->generation;
    free_agents_.push_back(static_cast<std::uint32_t>(agent - agents_.data()));
    return true;
}

bool NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    Agent* agent = Find(id);
    if (agent == nullptr) return false;
    if (const std::string problem = ValidateAgentParams(params); !problem.empty()) {
        Log::Error("NavCrowd: agent " + problem);
        return false;
    }
    agent->params = params;
    // An agent held at zero speed stays held under its new parameters; Update decides on arrival
    // again in the next step.
    if (agent->crowd_index >= 0) ApplyMotion(*agent, agent->holding);
    return true;
}

const NavAgentParams* NavCrowd::Params(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent != nullptr ? &agent->params : nullptr;
}

// The agent must already be on the mesh; a destination is not stored for later. On failure the
// earlier destination and path stay in force.
bool NavCrowd::SetDestination(NavAgentId id, const Vector3& point) {
    Agent* agent = Find(id);
    if (agent == nullptr || !IsOnNavMesh(id) || !IsFinite(point)) return false;
    const Vector3 previous = agent->destination;
    // Set before the request because RequestDestination reads it from the agent.
    agent->destination = point;
    if (!RequestDestination(*agent)) {
        agent->destination = previous;
        return false;
    }
    agent->has_destination = true;
    // An agent resting at its last destination has to be released to walk again. A stopped one
    // stays put and sets off when SetStopped clears the stop.
    if (agent->holding && !agent->stopped) ApplyMotion(*agent, false);
    return true;
}

// Also works outside the crowd, where it only forgets the destination that JoinCrowd would
// otherwise request. An agent held by arrival is released, a stopped one is not.
bool NavCrowd::ResetPath(NavAgentId id) {
    Agent* agent = Find(id);
    if (agent == nullptr) return false;
    agent->has_destination = false;
    if (agent->crowd_index >= 0) {
        crowd_->crowd->resetMoveTarget(agent->crowd_index);
        if (agent->holding && !agent->stopped) ApplyMotion(*agent, false);
    }
    return true;
}

bool NavCrowd::SetStopped(NavAgentId id, bool stopped) {
    Agent* agent = Find(id);
    if (agent == nullptr) return false;
    // Must be set before ApplyMotion, which zeroes the velocities only when it sees this flag.
    // Outside the crowd the flag waits for JoinCrowd.
    agent->stopped = stopped;
    if (agent->crowd_index >= 0) ApplyMotion(*agent, stopped);
    return true;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent != nullptr && agent->stopped;
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (agent == nullptr || !agent->has_destination || agent->crowd_index < 0) return false;
    // A path still being searched counts, so the frame that sets a destination sees the move.
    return crowd_->crowd->getAgent(agent->crowd_index)->targetState == DT_CROWDAGENT_TARGET_VALID || PathPending(id);
}

// Covers the three states Detour goes through between a request and a usable path. When the search
// fails, this and HasPath both return false although has_destination stays set.
bool NavCrowd::PathPending(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (agent == nullptr || !agent->has_destination || agent->crowd_index < 0) return false;
    const unsigned char state = crowd_->crowd->getAgent(agent->crowd_index)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
    // Has to come before the HasPath test, which is true for a pending path too. Infinity keeps a
    // caller that waits for a small distance from taking the agent as arrived.
    if (PathPending(id)) return std::numeric_limits<float>::infinity();
    if (!HasPath(id)) return 0.0f;
    // HasPath was true, so the id is valid and the agent is in the crowd.
    const dtCrowdAgent& entry = *crowd_->crowd->getAgent(Find(id)->crowd_index);
    const dtPathCorridor& corridor = entry.corridor;
    float corners[kMaxMeasuredCorners * 3];
    unsigned char flags[kMaxMeasuredCorners];
    int count = 0;
    const NavMeshDetour& detour = nav_mesh_->Detour();
    if (dtStatusFailed(detour.query->findStraightPath(
            corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
            corners, flags, nullptr, &count, kMaxMeasuredCorners)) ||
        count == 0) {
        // Without usable corners the straight line to the target serves as the estimate.
        return dtVdist(corridor.getPos(), corridor.getTarget());
    }
    float distance = 0.0f;
    // The first corner is the agent's own position, so the legs start at index 1. Corners at
    // (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
    for (int i = 1; i < count; ++i) distance += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    // Past the measured corners, count the straight line to the end.
    if (!(flags[count - 1] & DT_STRAIGHTPATH_END)) {
        distance += dtVdist(&corners[(count - 1) * 3], corridor.getTarget());
    }
    return distance;
}

// Returns the point moved onto the mesh, not the one passed to SetDestination. Without a
// destination it is the agent's own position, and for an unknown id zero.
Vector3 NavCrowd::Destination(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent != nullptr && agent->has_destination ? agent->destination : Position(id);
}

Vector3 NavCrowd::Position(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (agent == nullptr) return Vector3(0.0f);
    // The stored position is not updated while the agent walks, so it is used only outside the
    // crowd.
    if (agent->crowd_index < 0) return agent->position;
    return ToVector(crowd_->crowd->getAgent(agent->crowd_index)->npos);
}

Vector3 NavCrowd::Velocity(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (agent == nullptr || agent->crowd_index < 0) return Vector3(0.0f);
    return ToVector(crowd_->crowd->getAgent(agent->crowd_index)->vel);
}

bool NavCrowd::Warp(NavAgentId id, const Vector3& point) {
    Agent* agent = Find(id);
    if (agent == nullptr || !IsFinite(point)) return false;
    // Leaving writes the old position into the agent, so the new point is set after it. The
    // destination is cleared before joining, or JoinCrowd would request it again.
    LeaveCrowd(*agent);
    agent->has_destination = false;
    agent->position = point;
    // A disabled agent only gets its new point stored; the result tells whether mesh is near
    // enough for it to join once enabled.
    if (!agent->enabled) {
        const NavMeshDetour& detour = nav_mesh_->Detour();
        return FindNearestPoly(*detour.query, detour.filter, point, settings_.placement_radius)
                   .polygon != 0;
    }
    return JoinCrowd(*agent);
}

bool NavCrowd::IsOnNavMesh(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (agent == nullptr || agent->crowd_index < 0) return false;
    return crowd_->crowd->getAgent(agent->crowd_index)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavCrowd::SetEnabled(NavAgentId id, bool enabled) {
    Agent* agent = Find(id);
    if (agent == nullptr) return false;
    // Repeating the current state must not join a second time, which would add another crowd entry
    // for the same agent.
    if (agent->enabled == enabled) return true;
    agent->enabled = enabled;
    if (enabled) {
        // The call still returns true when no mesh is near; IsOnNavMesh tells whether the agent
        // got in.
        JoinCrowd(*agent);
    } else {
        LeaveCrowd(*agent);
    }
    return true;
}

bool NavCrowd::IsEnabled(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent != nullptr && agent->enabled;
}

NavObstacleId NavCrowd::AddObstacle(const Vector3& position, float radius, float height) {
    if (!IsFinite(position) || !std::isfinite(radius) || radius < 0.0f || !std::isfinite(height) ||
        height <= 0.0f) {
        Log::Error("NavCrowd: obstacle needs a finite position, a radius of 0 or more and a height above 0");
        return {};
    }
    if (AgentCount() + ObstacleCount() >= settings_.max_agents) {
        Log::Error("NavCrowd: the crowd is full (" + std::to_string(settings_.max_agents) +
                   " agents and obstacles)");
        return {};
    }
    const std::uint32_t slot = TakeSlot(obstacles_, free_obstacles_);
    Obstacle& obstacle = obstacles_[slot];
    const std::uint16_t generation = obstacle.generation;
    obstacle = Obstacle{position, radius, height, -1, generation, true};
    JoinCrowd(obstacle);
    const NavObstacleId id{MakeId(slot, generation)};
    // Repeats the values just stored in order to run the reach check there, so nearby walkers look
    // far enough to notice this obstacle.
    SetObstacle(id, position, radius, height);
    return id;
}

// Refuses bad input without changing anything. The crowd entry is edited in place, so an obstacle
// can be moved or resized each frame without rejoining.
bool NavCrowd::SetObstacle(NavObstacleId id, const Vector3& position, float radius, float height) {
    Obstacle* obstacle = Find(id);
    if (obstacle == nullptr || !IsFinite(position) || !std::isfinite(radius) || radius < 0.0f ||
        !std::isfinite(height) || height <= 0.0f) {
        return false;
    }
    obstacle->position = position;
    obstacle->radius = radius;
    obstacle->height = height;
    if (obstacle->crowd_index >= 0) {
        dtCrowdAgent* entry = crowd_->crowd->getEditableAgent(obstacle->crowd_index);
        dtVcopy(entry->npos, &position.x);
        entry->params.radius = radius;
        entry->params.height = height;
    }
    // With the reach at 0, a radius of 1 sets it to 1.5. Growing to 1.4 then refreshes nothing,
    // while 1.6 raises it to 2.4 and updates the agents. Smaller radii and removed obstacles leave
    // it as it is.
    if (radius > obstacle_reach_) {
        obstacle_reach_ = radius * kReachGrowth;
        RefreshQueryRanges();
    }
    return true;
}

bool NavCrowd::RemoveObstacle(NavObstacleId id) {
    Obstacle* obstacle = Find(id);
    if (obstacle == nullptr) return false;
    if (obstacle->crowd_index >= 0) crowd_->crowd->removeAgent(obstacle->crowd_index);
    obstacle->crowd_index = -1;
    obstacle->alive = false;
    ++obstacle->generation;
    free_obstacles_.push_back(static_cast<std::uint32_t>(obstacle - obstacles_.data()));
    return true;
}

// Removed agents keep their slot in the vector and are listed as free, so the difference is the
// number alive.
int NavCrowd::AgentCount() const {
    return static_cast<int>(agents_.size() - free_agents_.size());
}

int NavCrowd::ObstacleCount() const {
    return static_cast<int>(obstacles_.size() - free_obstacles_.size());
}

// Holds are settled before the crowd steps, so a change takes effect in this same step. A dt that
// is zero, negative or not finite is ignored.
void NavCrowd::Update(float dt) {
    if (crowd_->crowd == nullptr || !(dt > 0.0f) || !std::isfinite(dt)) return;
    for (Agent& agent : agents_) {
        if (!agent.alive || agent.crowd_index < 0 || agent.stopped) continue;
        const float stopping = agent.params.stopping_distance;
        // Releases an agent whose stopping distance was set to 0 while it was held.
        if (stopping <= 0.0f || !agent.has_destination) {
            if (agent.holding) ApplyMotion(agent, false);
            continue;
        }
        const dtCrowdAgent& entry = *crowd_->crowd->getAgent(agent.crowd_index);
        // While the path is still being searched the corners do not describe it yet, so the hold
        // state stays as it is.
        if (entry.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        // Brake early enough to come to rest at the stopping distance.
        const float speed_sq = dtVlenSqr(entry.vel);
        // Braking from speed v takes v² / (2a): at 3.5 m/s and 8 m/s² that is 12.25 / 16, about
        // 0.77 m. With a stopping distance of 2 the hold begins about 2.77 m before the end. Zero
        // acceleration would divide by zero, so it counts as no braking distance.
        const float braking = agent.params.acceleration > 0.0f
                                  ? speed_sq / (2.0f * agent.params.acceleration)
                                  : 0.0f;
        // Once held, an agent gets a quarter of its radius as leeway, 0.125 m for a radius of 0.5,
        // so a small push does not switch it between holding and walking.
        const float slack = agent.holding ? agent.params.radius * 0.25f : 0.0f;
        const bool arrived = DistanceThroughCorners(entry) <= stopping + braking + slack;
        if (arrived != agent.holding) ApplyMotion(agent, arrived);
    }
    crowd_->crowd->update(dt, nullptr);
}

}  // namespace engine
