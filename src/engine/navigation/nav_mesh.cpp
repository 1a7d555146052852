/*
 * Answers nearest-point and path queries on a Detour mesh. The mesh and its query object live
 * together in a NavMeshDetour, which Adopt fills in and NavMesh then owns. A path query first
 * snaps both ends onto polygons, then searches a corridor of polygons, then pulls a line through
 * it to get corners. Failure at one of these steps returns the default path, whose status is None.
 * The query object keeps search state between calls, although the methods that use it are const.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/navigation/nav_mesh_detour.h"

namespace engine {

namespace {

// Search nodes for path queries; enough for paths across a 100 m scene.
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxPathCorners = 256;

}  // namespace

// The query refers to the mesh, so it is freed first. Both calls accept null, which a
// half-finished setup leaves behind.
NavMeshDetour::~NavMeshDetour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// The mesh gets room for one tile but none is added, so both counts stay 0 and searches find no
// polygon.
std::unique_ptr<NavMeshDetour> NavMeshDetour::CreateEmpty() {
    dtNavMesh* nav_mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.tileWidth = 1.0f;
    params.tileHeight = 1.0f;
    params.maxTiles = 1;
    params.maxPolys = 1;
    if (nav_mesh == nullptr || dtStatusFailed(nav_mesh->init(&params))) {
        dtFreeNavMesh(nav_mesh);
        return nullptr;
    }
    return Adopt(nav_mesh);
}

// Takes ownership of nav_mesh at once: when the query cannot be set up, destroying `detour` frees
// the mesh too, so a caller must not free it after a null return.
std::unique_ptr<NavMeshDetour> NavMeshDetour::Adopt(dtNavMesh* nav_mesh) {
    auto detour = std::make_unique<NavMeshDetour>();
    detour->mesh = nav_mesh;
    detour->query = dtAllocNavMeshQuery();
    if (detour->query == nullptr || dtStatusFailed(detour->query->init(nav_mesh, kQueryNodes))) {
        return nullptr;
    }
    // Detour's public getTile is the const overload, hence the const reference. Unused tile slots
    // have no header and are not counted.
    const dtNavMesh& const_mesh = *nav_mesh;
    for (int i = 0; i < const_mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = const_mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) {
            ++detour->tile_count;
            detour->polygon_count += tile->header->polyCount;
        }
    }
    return detour;
}

NavPolyPoint FindNearestPoly(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                             const Vector3& point, float radius) {
    NavPolyPoint result;
    // Written as a negated comparison so that a NaN radius is rejected too. One NaN or infinite
    // coordinate makes the sum non-finite, so a single test covers three.
    if (!(radius >= 0.0f) || !std::isfinite(point.x + point.y + point.z)) return result;
    const float extents[3] = {radius, radius, radius};
    float nearest[3];
    dtPolyRef polygon = 0;
    if (dtStatusFailed(query.findNearestPoly(&point.x, extents, &filter, &polygon, nearest)) ||
        polygon == 0) {
        return result;
    }
    const Vector3 position(nearest[0], nearest[1], nearest[2]);
    // The search volume is a box, whose corners lie farther away than the radius. With radius 1, a
    // hit offset by 0.8 in both x and z is 1.13 away and is dropped here.
    if (glm::distance(position, point) > radius) return result;
    result.polygon = polygon;
    result.position = position;
    return result;
}

NavMesh::NavMesh() : detour_(NavMeshDetour::CreateEmpty()) {}

NavMesh::NavMesh(std::unique_ptr<NavMeshDetour> detour) : detour_(std::move(detour)) {
    if (!detour_) detour_ = NavMeshDetour::CreateEmpty();
}

NavMesh::~NavMesh() = default;

int NavMesh::PolygonCount() const { return detour_->polygon_count; }

int NavMesh::TileCount() const { return detour_->tile_count; }

std::optional<Vector3> NavMesh::FindNearestPoint(const Vector3& point, float search_radius) const {
    const NavPolyPoint hit = FindNearestPoly(*detour_->query, detour_->filter, point, search_radius);
    if (hit.polygon == 0) return std::nullopt;
    return hit.position;
}

NavPath NavMesh::FindPath(const Vector3& from, const Vector3& to, float search_radius) const {
    NavPath path;
    const dtNavMeshQuery& query = *detour_->query;
    const dtQueryFilter& filter = detour_->filter;
    const NavPolyPoint start = FindNearestPoly(query, filter, from, search_radius);
    const NavPolyPoint end = FindNearestPoly(query, filter, to, search_radius);
    if (start.polygon == 0 || end.polygon == 0) return path;

    dtPolyRef polygons[kMaxPathPolygons];
    int polygon_count = 0;
    const dtStatus status = query.findPath(start.polygon, end.polygon, &start.position.x,
                                           &end.position.x, &filter, polygons, &polygon_count,
                                           kMaxPathPolygons);
    if (dtStatusFailed(status) || polygon_count == 0) return path;

    // A partial path stops on the polygon nearest the goal; aim at the closest point on it.
    Vector3 goal = end.position;
    // Start and end on the same polygon give a one-polygon corridor and a complete path. A
    // corridor cut off at kMaxPathPolygons ends on another polygon, so it counts as partial.
    const bool partial = polygons[polygon_count - 1] != end.polygon;
    if (partial) {
        query.closestPointOnPoly(polygons[polygon_count - 1], &end.position.x, &goal.x, nullptr);
    }
    float corners[kMaxPathCorners * 3];
    int corner_count = 0;
    if (dtStatusFailed(query.findStraightPath(&start.position.x, &goal.x, polygons, polygon_count,
                                              corners, nullptr, nullptr, &corner_count,
                                              kMaxPathCorners))) {
        return path;
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    path.corners.reserve(corner_count);
    for (int i = 0; i < corner_count; ++i) {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    return path;
}

}  // namespace engine
