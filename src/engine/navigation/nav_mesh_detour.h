#pragma once
// Internal to the navigation module (and its benchmark): the Detour objects
// behind a NavMesh. Not for use by game code.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/core/math.h"

namespace engine {

// Polygon flag every walkable polygon carries; the default filter includes it.
inline constexpr unsigned short kNavPolyWalkable = 1;

struct NavMeshDetour {
    NavMeshDetour() = default;
    ~NavMeshDetour();
    NavMeshDetour(const NavMeshDetour&) = delete;
    NavMeshDetour& operator=(const NavMeshDetour&) = delete;

    // A mesh with no tiles, so queries and crowds work and simply find nothing.
    static std::unique_ptr<NavMeshDetour> CreateEmpty();
    // Takes ownership of `nav_mesh` and sets up the query; null on failure.
    static std::unique_ptr<NavMeshDetour> Adopt(dtNavMesh* nav_mesh);

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygon_count = 0;
    int tile_count = 0;
};

struct NavPolyPoint {
    dtPolyRef polygon = 0;
    Vector3 position{0.0f};
};

// Nearest mesh point within a sphere of `radius` around `point`; polygon 0 when none.
NavPolyPoint FindNearestPoly(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                             const Vector3& point, float radius);

}  // namespace engine
