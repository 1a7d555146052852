/*
 * Connects scene components to a NavCrowd and supplies the mesh it walks on. The mesh is either
 * decoded from a baked file whose stamp matches the current static colliders, or built from those
 * colliders; a failed build leaves the crowd's mesh in place. Agents and obstacles register
 * themselves, and both sides keep a pointer to the other that must be set and cleared together.
 * Each frame pushes component changes into the crowd, steps it, then writes the results to the
 * transforms. Copies of the last values exchanged tell outside changes from the service's own
 * writes.
 */
#include "engine/navigation/navigation_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/persistence/file_io.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Turning below this speed (m/s) would follow jitter rather than a heading.
constexpr float kMinTurnSpeed = 0.1f;

// The flags themselves: the hierarchy's cached activity is settled only after construction.
bool IsActive(const SceneObject& object) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent())
        if (!at->Object().ActiveSelf()) return false;
    return true;
}

// Picks colliders that stay put. Character controllers and anything attached to a rigidbody may
// move, and would leave their shape behind in the mesh.
bool IsStaticGeometry(const Collider& collider, uint32_t layer_mask) {
    if (!collider.Enabled() || collider.is_trigger) return false;
    const SceneObject& object = collider.Object();
    // The mask has one bit per layer: the default, bits 0 and 10, accepts layer 10 and skips layer
    // 3.
    if ((layer_mask & (1u << object.Layer())) == 0 || !IsActive(object)) return false;
    if (dynamic_cast<const CharacterController*>(&collider) != nullptr) return false;
    return !collider.AttachedRigidbody();
}

void AddCollider(const Collider& collider, NavMeshGeometry& geometry) {
    const ColliderShape shape = collider.BuildShape();
    const Vector3 position = collider.BodyPosition();
    const Quaternion rotation = collider.BodyRotation();
    switch (shape.type) {
        case ShapeType::Box: geometry.AddBox(position, shape.size, rotation); break;
        // Round shapes are replaced by their enclosing box: a sphere of radius 0.5 becomes a cube
        // of edge 1. This also records them as solid, which a mesh collider is not.
        case ShapeType::Sphere: geometry.AddBox(position, Vector3(2.0f * shape.radius), rotation); break;
        case ShapeType::Capsule:
            geometry.AddBox(position, Vector3(2.0f * shape.radius, shape.height, 2.0f * shape.radius), rotation);
            break;
        case ShapeType::Mesh: {
            std::vector<Vector3> vertices;
            vertices.reserve(shape.vertices.size());
            for (const Vector3& vertex : shape.vertices) vertices.push_back(position + rotation * vertex);
            // A rejected mesh is logged by AddTriangles and left out whole; the other colliders
            // are still collected.
            geometry.AddTriangles(vertices, shape.indices);
            break;
        }
    }
}

// A missing key keeps the default silently, and a value that is not a number keeps it with an
// error. Ranges are not checked here.
template <class T>
void ReadSetting(const Json& settings, const char* key, T& out) {
    const auto found = settings.find(key);
    if (found == settings.end()) return;
    if (!found->is_number()) {
        Log::Error(std::string("Navigation: scene setting '") + key + "' must be a number, found " + JsonExcerpt(*found));
        return;
    }
    out = found->get<T>();
}

// A list of layers 0..31; anything else is logged and the default kept.
void ReadLayers(const Json& settings, uint32_t& mask) {
    const auto found = settings.find("nav_layers");
    if (found == settings.end()) return;
    // Gathered apart from mask so that one bad entry leaves the default untouched. [0, 3] gives 1
    // | 8 = 9, and an empty list gives 0, which excludes all colliders.
    uint32_t read = 0;
    const bool ok = found->is_array() && std::all_of(found->begin(), found->end(), [&read](const Json& layer) {
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) return false;
        read |= 1u << layer.get<int>();
        return true;
    });
    if (!ok) {
        Log::Error("Navigation: scene setting 'nav_layers' must be a list of layers 0 to 31, found " +
                   JsonExcerpt(*found));
        return;
    }
    mask = read;
}

}  // namespace

NavigationService::NavigationService(const NavCrowdSettings& settings)
    : crowd_(std::make_unique<NavCrowd>(std::make_shared<const NavMesh>(), settings)) {}

// Components may outlive the service. Clearing their pointers keeps a later OnDisable from calling
// into a destroyed object.
NavigationService::~NavigationService() {
    for (NavMeshAgent* agent : agents_) agent->service_ = nullptr;
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->service_ = nullptr;
}

// --- the mesh ---------------------------------------------------------------

NavMeshGeometry NavigationService::CollectStaticGeometry(const World& world, uint32_t layer_mask) {
    // The order in which colliders are visited decides the order of the vertices and so the stamp.
    // A baked file matches only when the bake visited them in the same order.
    NavMeshGeometry geometry;
    for (const auto& collider : world.FindObjectsOfType<Collider>(true))
        if (IsStaticGeometry(*collider, layer_mask)) AddCollider(*collider, geometry);
    return geometry;
}

bool NavigationService::Rebuild(const NavSceneSettings& settings) {
    return Build(CollectStaticGeometry(World::Current(), settings.layer_mask), settings.build);
}

bool NavigationService::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavMeshBuildResult result = BuildNavMesh(geometry, settings);
    if (!result.Ok()) {
        Log::Error("Navigation: the navmesh was not rebuilt: " + result.error);
        return false;
    }
    crowd_->SetNavMesh(std::move(result.nav_mesh));
    return true;
}

NavSceneSettings NavigationService::SettingsFromScene(const Json& scene_settings) {
    NavSceneSettings settings;
    if (!scene_settings.is_object()) return settings;
    NavMeshBuildSettings& build = settings.build;
    ReadSetting(scene_settings, "agent_radius", build.agent_radius);
    ReadSetting(scene_settings, "agent_height", build.agent_height);
    ReadSetting(scene_settings, "max_climb", build.max_climb);
    ReadSetting(scene_settings, "max_slope", build.max_slope);
    ReadSetting(scene_settings, "cell_size", build.cell_size);
    ReadSetting(scene_settings, "cell_height", build.cell_height);
    ReadSetting(scene_settings, "tile_size", build.tile_size);
    ReadSetting(scene_settings, "min_region_area", build.min_region_area);
    ReadLayers(scene_settings, settings.layer_mask);
    return settings;
}

// Prefers the baked file and falls back to building. True means the crowd got a mesh from either
// source, so callers cannot tell which one was used.
bool NavigationService::RebuildForScene(const Json& scene_settings, const std::filesystem::path& baked_file) {
    const NavSceneSettings settings = SettingsFromScene(scene_settings);
    if (baked_file.empty()) return Rebuild(settings);
    // Collected before the file is read because the stamp is computed from it; the fallback build
    // then reuses it.
    const NavMeshGeometry geometry = CollectStaticGeometry(World::Current(), settings.layer_mask);
    std::string problem = "it is missing";
    if (const std::optional<std::string> bytes = TryReadTextFile(baked_file)) {
        NavMeshDecodeResult baked = DecodeNavMesh(*bytes, NavMeshStamp(geometry, settings));
        if (baked.nav_mesh) {
            crowd_->SetNavMesh(std::move(baked.nav_mesh));
            return true;
        }
        problem = baked.error;
    }
    Log::Warning("Navigation: the baked navmesh " + baked_file.string() + " is not used, " + problem +
                 "; building it instead (bake the content again)");
    return Build(geometry, settings.build);
}

// --- agents and obstacles -----------------------------------------------------

void NavigationService::AddAgent(NavMeshAgent& agent) {
    if (agent.service_ == this) return;
    agent.applied_ = agent.params;
    agent.id_ = crowd_->AddAgent(agent.GetTransform().Position(), agent.applied_);
    // service_ is still unset at this point, so RemoveAgent ignores a refused agent and a later
    // AddAgent can try again.
    if (!agent.id_) return;  // bad parameters, logged by the crowd
    agent.service_ = this;
    // Carries over a stop that was set before the agent joined the crowd.
    if (agent.stopped_) crowd_->SetStopped(agent.id_, true);
    // Without this the first SyncAgent would take the starting position for a teleport.
    agent.written_position_ = agent.GetTransform().Position();
    agents_.push_back(&agent);
}

void NavigationService::RemoveAgent(NavMeshAgent& agent) {
    if (agent.service_ != this) return;
    crowd_->RemoveAgent(agent.id_);
    agent.id_ = {};
    agent.service_ = nullptr;
    // Update loops over agents_ directly, so agents must not be added or removed from inside those
    // loops.
    std::erase(agents_, &agent);
}

void NavigationService::AddObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.service_ == this) return;
    // The applied values are stored first, so the next SyncObstacle sends nothing unless the
    // obstacle has changed since.
    obstacle.applied_base_ = obstacle.BasePosition();
    obstacle.applied_radius_ = obstacle.radius;
    obstacle.applied_height_ = obstacle.height;
    obstacle.id_ = crowd_->AddObstacle(obstacle.applied_base_, obstacle.radius, obstacle.height);
    if (!obstacle.id_) return;
    obstacle.service_ = this;
    obstacles_.push_back(&obstacle);
}

void NavigationService::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.service_ != this) return;
    crowd_->RemoveObstacle(obstacle.id_);
    obstacle.id_ = {};
    obstacle.service_ = nullptr;
    std::erase(obstacles_, &obstacle);
}

// --- the frame --------------------------------------------------------------

void NavigationService::OnAnimate() { Update(World::Current().GetTime().delta_time); }

void NavigationService::SyncObstacle(NavMeshObstacle& obstacle) {
    const Vector3 base = obstacle.BasePosition();
    // An exact comparison is enough, as these are copies of the same fields. An obstacle that has
    // not changed costs the crowd no call.
    if (base == obstacle.applied_base_ && obstacle.radius == obstacle.applied_radius_ &&
        obstacle.height == obstacle.applied_height_)
        return;
    obstacle.applied_base_ = base;
    obstacle.applied_radius_ = obstacle.radius;
    obstacle.applied_height_ = obstacle.height;
    crowd_->SetObstacle(obstacle.id_, base, obstacle.radius, obstacle.height);
}

void NavigationService::SyncAgent(NavMeshAgent& agent) {
    if (agent.params != agent.applied_) {
        agent.applied_ = agent.params;
        crowd_->SetParams(agent.id_, agent.applied_);
    }
    // Moved through its transform: a teleport.
    const Vector3 position = agent.GetTransform().Position();
    if (position != agent.written_position_) {
        crowd_->Warp(agent.id_, position);
        agent.written_position_ = position;
    }
}

void NavigationService::WriteBack(NavMeshAgent& agent, float dt) {
    Transform& transform = agent.GetTransform();
    const Vector3 position = crowd_->Position(agent.id_);
    const Vector3 velocity = crowd_->Velocity(agent.id_);
    // Only the horizontal part counts, so slopes do not tilt the agent. Velocity (0.3, 2, 0.4)
    // gives a squared length of 0.25, above the 0.01 threshold, and turns it; (0.05, 5, 0) gives
    // 0.0025 and keeps the rotation.
    const Vector3 heading(velocity.x, 0.0f, velocity.z);
    if (glm::dot(heading, heading) > kMinTurnSpeed * kMinTurnSpeed) {
        transform.SetPositionAndRotation(
            position, RotateTowards(transform.Rotation(), LookRotation(heading), agent.params.angular_speed * dt));
    } else {
        transform.SetPosition(position);
    }
    // Read back from the transform instead of copied from position. If the transform rounds the
    // value, storing the crowd's own would look like a teleport in the next frame.
    agent.written_position_ = transform.Position();
}

void NavigationService::Update(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps. Changes
    // made meanwhile are not lost, since the sync steps find them in the next frame that runs.
    if (!(dt > 0.0f)) return;
    // Syncing has to come before the step and writing back after it; the other way round, a
    // position set by game code would be overwritten before the crowd saw it.
    for (NavMeshObstacle* obstacle : obstacles_) SyncObstacle(*obstacle);
    for (NavMeshAgent* agent : agents_) SyncAgent(*agent);
    crowd_->Update(dt);
    for (NavMeshAgent* agent : agents_) WriteBack(*agent, dt);
}

// Asks the mesh itself, so no agent is needed. A world without a service is logged as an error and
// answers nullopt.
std::optional<Vector3> Navigation::SamplePosition(const Vector3& point, float max_distance) {
    const NavigationService* service = NavigationService::Find();
    if (service == nullptr) {
        Log::Error("Navigation: SamplePosition: the world has no NavigationService");
        return std::nullopt;
    }
    return service->Mesh().FindNearestPoint(point, max_distance);
}

}  // namespace engine
