#pragma once
// A built navigation mesh and the queries on it. Distances are in metres.
// Queries share one search state, so a NavMesh is used from one thread.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavMeshDetour;  // the library objects, see nav_mesh_detour.h

enum class NavPathStatus {
    Complete,  // the path ends at the requested point
    Partial,   // the end is unreachable; the path leads as close as it can
    None,      // a point is not on the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    std::vector<Vector3> corners;  // start, turning points, end
};

class NavMesh {
public:
    NavMesh();  // empty: every query finds nothing
    explicit NavMesh(std::unique_ptr<NavMeshDetour> detour);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    bool Empty() const { return PolygonCount() == 0; }
    int PolygonCount() const;
    int TileCount() const;

    // The closest point on the mesh no farther than `search_radius` from `point`.
    std::optional<Vector3> FindNearestPoint(const Vector3& point, float search_radius) const;

    // Corners of the shortest path; both ends are first moved onto the mesh
    // within `search_radius`.
    NavPath FindPath(const Vector3& from, const Vector3& to, float search_radius = 1.0f) const;

    const NavMeshDetour& Detour() const { return *detour_; }

private:
    std::unique_ptr<NavMeshDetour> detour_;
};

}  // namespace engine
