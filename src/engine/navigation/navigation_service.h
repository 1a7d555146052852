#pragma once
// The navigation of a world: the navmesh of the loaded scene and the crowd of
// NavMeshAgents and NavMeshObstacles on it.
//
// The mesh is built by Rebuild from the scene's static colliders: enabled, on
// an active object of a walkable layer, not triggers, not character
// controllers and under no rigid body (kinematic ones move too), so pickups,
// body parts and the player cut no holes. Boxes are solid boxes, spheres and
// capsules their bounding boxes, mesh colliders their triangles. The app calls
// Rebuild once a scene's objects exist and before their OnCreate / OnEnable,
// so agents enabled at load start on the mesh.
//
// The crowd moves in OnAnimate, after OnFrame and the routines, so
// destinations set this frame apply at once, with the game delta time
// (nothing moves at time scale 0); positions reach the transforms before
// OnLateFrame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_geometry.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavigationService final : public WorldService {
public:
    explicit NavigationService(const NavCrowdSettings& settings = {});
    ~NavigationService() override;

    // The current world's service; null when it has none.
    static NavigationService* Find() { return World::HasCurrent() ? World::Current().GetService<NavigationService>() : nullptr; }

    // Builds the mesh from the static colliders of the world's active objects
    // and moves the crowd onto it. False (logged, old mesh kept) when the build fails.
    bool Rebuild(const NavSceneSettings& settings = {});
    // The same with settings read from a scene's "settings" object: the keys of
    // NavMeshBuildSettings (agent_radius, agent_height, max_climb, max_slope,
    // cell_size, cell_height, tile_size, min_region_area) and "nav_layers", the
    // list of walkable layers; missing keys keep their defaults, and a key of
    // the wrong type is logged and ignored. With `baked_file`, the mesh baked
    // there is taken when it was made from this geometry and these settings;
    // otherwise (with a warning naming the file and why) the mesh is built.
    bool RebuildForScene(const Json& scene_settings, const std::filesystem::path& baked_file = {});
    static NavSceneSettings SettingsFromScene(const Json& scene_settings);

    // The geometry Rebuild would use. Activity is read from the objects' own
    // flags, so it also holds for a scene still under construction.
    static NavMeshGeometry CollectStaticGeometry(const World& world, uint32_t layer_mask = NavSceneSettings{}.layer_mask);

    const NavMesh& Mesh() const { return crowd_->Mesh(); }
    NavCrowd& Crowd() { return *crowd_; }

    void OnAnimate() override;
    // One crowd update of `dt` seconds with the transforms written back.
    void Update(float dt);

    // Called by the components.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

private:
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    void SyncAgent(NavMeshAgent& agent);
    void SyncObstacle(NavMeshObstacle& obstacle);
    void WriteBack(NavMeshAgent& agent, float dt);

    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

// Queries for game code on the current world's mesh.
class Navigation {
public:
    // The nearest point on the mesh within `max_distance`; empty when none is that close.
    static std::optional<Vector3> SamplePosition(const Vector3& point, float max_distance);
};

}  // namespace engine
