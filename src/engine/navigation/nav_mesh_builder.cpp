/*
 * Turns triangles and solid boxes into a tiled Detour mesh using Recast. BuildNavMesh checks the
 * settings, lays a grid of square tiles over the scene and sorts triangles and boxes into the
 * tiles they touch. BuildTile then voxelises one tile at a time, removes floor that agents cannot
 * use and converts the rest to polygons in a binary blob. The blobs stay in a TileList until the
 * mesh takes them over, which has to wait because the mesh is sized from the number of tiles and
 * the largest polygon count. A failed build gives a null mesh and an error, while a scene with
 * nothing walkable gives an empty mesh and no error.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_detour.h"

namespace engine {

namespace {

// Larger scenes need coarser cells or larger tiles.
constexpr int kMaxTiles = 1 << 14;
// Regions below this many cells merge into a neighbour, giving fewer, larger polygons.
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kMaxEdgeLength = 12.0f;
// In cells: how far a simplified outline may stray from the voxel border.
constexpr float kMaxSimplificationError = 1.3f;
// Detour refuses tiles with more than 6 vertices per polygon, so this cannot be raised on its own.
constexpr int kVertsPerPolygon = 6;
// Keeps whole-cell conversions from losing a cell to float rounding (0.4 / 0.1).
constexpr float kCellEpsilon = 1e-4f;

// One overload for each Recast type lets a single deleter serve the smart pointers of BuildTile,
// whose early returns then release whatever was allocated so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Keeps the first error Recast reports so the build error can name it.
class RecastErrors : public rcContext {
public:
    // Logging must be on for doLog to be called; the timers are not used.
    RecastErrors() : rcContext(true) { enableTimer(false); }
    const std::string& First() const { return first_; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && first_.empty()) first_.assign(message, length);
    }

private:
    std::string first_;
};

// x and z are set before BuildTile, which fills in the rest. Copies share the `data` pointer and
// nothing is freed on destruction, so some other object must own the blob.
struct TileData {
    int x = 0;
    int z = 0;
    unsigned char* data = nullptr;  // Detour tile blob, freed with dtFree unless handed over
    int size = 0;
    int polygons = 0;
};

// Frees the blobs still held when a build ends early. Entries handed to the mesh are set to null
// first, which dtFree ignores.
class TileList {
public:
    ~TileList() {
        for (TileData& tile : tiles) dtFree(tile.data);
    }
    std::vector<TileData> tiles;
};

// World bounds of the scene and its division into tiles of `tile_world` size. Tile lists are
// indexed as z * tiles_x + x.
struct TileGrid {
    float bmin[3];
    float bmax[3];
    float tile_world;
    int tiles_x;
    int tiles_z;
};

// Converts world units to whole cells, rounding against the agent: height and radius up, climb
// down. With 0.2 cells, a radius of 0.5 becomes 3 cells and a climb of 0.5 becomes 2. BuildTile
// and BuildNavMesh both call this, so they agree on the border width.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height - kCellEpsilon));
    cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / s.cell_height + kCellEpsilon));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size - kCellEpsilon));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cell_size);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // An area, so it is divided by the cell size squared: 2 square metres at 0.25 cells are 32
    // cells.
    cfg.minRegionArea = static_cast<int>(s.min_region_area / (s.cell_size * s.cell_size));
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.tileSize = s.tile_size;
    // Extra cells around the tile let erosion and region building see what lies just outside, so
    // that neighbouring tiles meet at their shared edge. A tile of 64 cells with a radius of 2
    // cells gets a border of 5 and a width of 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cell_size * 6.0f;
    cfg.detailSampleMaxError = s.cell_height;
    return cfg;
}

struct FlatBounds {
    float min_x, min_z, max_x, max_z;
};

// Bounds on the ground plane only; height plays no part in choosing tiles.
std::vector<FlatBounds> TriangleBounds(const NavMeshGeometry& geometry) {
    const std::vector<float>& v = geometry.Vertices();
    const std::vector<int>& idx = geometry.Indices();
    std::vector<FlatBounds> bounds(geometry.TriangleCount());
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const float* p = &v[idx[t * 3] * 3];
        FlatBounds b{p[0], p[2], p[0], p[2]};
        for (int k = 1; k < 3; ++k) {
            p = &v[idx[t * 3 + k] * 3];
            b = {std::min(b.min_x, p[0]), std::min(b.min_z, p[2]), std::max(b.max_x, p[0]),
                 std::max(b.max_z, p[2])};
        }
        bounds[t] = b;
    }
    return bounds;
}

std::vector<FlatBounds> BoxBounds(const std::vector<NavSolidBox>& boxes) {
    std::vector<FlatBounds> bounds;
    bounds.reserve(boxes.size());
    for (const NavSolidBox& box : boxes) {
        // The matrix is column-major, so axes[0][0], axes[1][0] and axes[2][0] are the x parts of
        // the three box axes. Summing their absolute values times the half extents gives the reach
        // along x. A box with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 =
        // 1.414.
        const glm::mat3 axes = glm::mat3_cast(box.rotation);
        const float reach_x = glm::dot(glm::abs(glm::vec3(axes[0][0], axes[1][0], axes[2][0])), box.half_extents);
        const float reach_z = glm::dot(glm::abs(glm::vec3(axes[0][2], axes[1][2], axes[2][2])), box.half_extents);
        bounds.push_back({box.center.x - reach_x, box.center.z - reach_z, box.center.x + reach_x,
                          box.center.z + reach_z});
    }
    return bounds;
}

// Items touching each tile (with its border), so a tile handles only its own.
std::vector<std::vector<int>> BucketByTile(const std::vector<FlatBounds>& bounds,
                                           const TileGrid& grid, float border) {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.tiles_x) * grid.tiles_z);
    // Clamping keeps items whose widened bounds pass the scene edge in the outermost tile instead
    // of indexing outside the grid.
    const auto tile_of = [&](float world, float origin, int count) {
        const int t = static_cast<int>(std::floor((world - origin) / grid.tile_world));
        return std::clamp(t, 0, count - 1);
    };
    // An item can land in several tiles. With tiles 10 wide and a border of 1, one spanning x 9.5
    // to 10.5 is widened to 8.5 to 11.5 and goes into tiles 0 and 1.
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i) {
        const FlatBounds& b = bounds[i];
        const int x0 = tile_of(b.min_x - border, grid.bmin[0], grid.tiles_x);
        const int x1 = tile_of(b.max_x + border, grid.bmin[0], grid.tiles_x);
        const int z0 = tile_of(b.min_z - border, grid.bmin[2], grid.tiles_z);
        const int z1 = tile_of(b.max_z + border, grid.bmin[2], grid.tiles_z);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) buckets[z * grid.tiles_x + x].push_back(i);
        }
    }
    return buckets;
}

// Marks the floor inside solid boxes unwalkable: a span counts as inside when
// a point just above its floor lies within the box.
void ClearInsideSolids(const std::vector<NavSolidBox>& boxes, const std::vector<int>& in_tile,
                       const std::vector<FlatBounds>& bounds, rcCompactHeightfield& chf) {
    // Lifting the test point by two cells puts the floor under a resting box inside it, and the
    // top of the box outside. With cells 0.2 high and a box from 0 to 1, the floor at 0 is tested
    // at 0.4 and cleared, while the top is tested at 1.4 and kept. A box reaching no more than two
    // cells above a floor therefore leaves that floor walkable.
    const float lift = chf.ch * 2.0f;
    for (const int b : in_tile) {
        const NavSolidBox& box = boxes[b];
        const Quaternion to_local = glm::inverse(box.rotation);
        const auto cell_of = [&](float world, float origin, int count) {
            // A box may extend past this tile, so its cell range is cut to the heightfield. Here
            // `height` is the number of cells along z, not a vertical size.
            return std::clamp(static_cast<int>(std::floor((world - origin) / chf.cs)), 0, count - 1);
        };
        const int x0 = cell_of(bounds[b].min_x, chf.bmin[0], chf.width);
        const int x1 = cell_of(bounds[b].max_x, chf.bmin[0], chf.width);
        const int z0 = cell_of(bounds[b].min_z, chf.bmin[2], chf.height);
        const int z1 = cell_of(bounds[b].max_z, chf.bmin[2], chf.height);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // A cell is a column that can hold several floors, stored as `count` consecutive
                // spans starting at `index`; each is tested separately.
                const rcCompactCell& cell = chf.cells[x + z * chf.width];
                const unsigned int end = cell.index + cell.count;
                for (unsigned int i = cell.index; i < end; ++i) {
                    if (chf.areas[i] == RC_NULL_AREA) continue;
                    const Vector3 point(chf.bmin[0] + (x + 0.5f) * chf.cs,
                                        chf.bmin[1] + chf.spans[i].y * chf.ch + lift,
                                        chf.bmin[2] + (z + 0.5f) * chf.cs);
                    // In box space, taking absolute values folds both sides of each axis together,
                    // so one comparison per axis is enough. A point exactly on a face counts as
                    // outside.
                    const Vector3 local = glm::abs(to_local * (point - box.center));
                    if (local.x < box.half_extents.x && local.y < box.half_extents.y &&
                        local.z < box.half_extents.z) {
                        chf.areas[i] = RC_NULL_AREA;
                    }
                }
            }
        }
    }
}

// Data shared by the tile builds. The first three members are references, so the objects behind
// them must outlive this struct. `box_bounds` is indexed like the solid boxes, and the last two
// hold item indices per tile.
struct BuildInput {
    const NavMeshGeometry& geometry;
    const NavMeshBuildSettings& settings;
    const TileGrid& grid;
    std::vector<unsigned char> areas;  // per triangle
    std::vector<FlatBounds> box_bounds;
    std::vector<std::vector<int>> tile_triangles;
    std::vector<std::vector<int>> tile_boxes;
};

// Builds one tile; returns false on a library failure (the context holds why).
// A tile with nothing walkable leaves `out.data` null.
bool BuildTile(RecastErrors& ctx, const BuildInput& input, TileData& out) {
    const NavMeshBuildSettings& settings = input.settings;
    const TileGrid& grid = input.grid;
    const int tile = out.z * grid.tiles_x + out.x;
    rcConfig cfg = MakeConfig(settings);
    const float border = cfg.borderSize * cfg.cs;
    rcVcopy(cfg.bmin, grid.bmin);
    rcVcopy(cfg.bmax, grid.bmax);
    // Only x and z are narrowed to the tile plus its border; y keeps the full scene range. With 64
    // cells of 0.25 and a border of 5 cells, tile 1 of a grid starting at 0 runs from 14.75 to
    // 33.25, which is exactly the 74 cells of cfg.width.
    cfg.bmin[0] = grid.bmin[0] + out.x * grid.tile_world - border;
    cfg.bmin[2] = grid.bmin[2] + out.z * grid.tile_world - border;
    cfg.bmax[0] = grid.bmin[0] + (out.x + 1) * grid.tile_world + border;
    cfg.bmax[2] = grid.bmin[2] + (out.z + 1) * grid.tile_world + border;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return false;
    }
    const std::vector<float>& v = input.geometry.Vertices();
    const std::vector<int>& idx = input.geometry.Indices();
    // Triangles too steep to walk on are rasterised as well, since they still block space and
    // limit headroom.
    for (const int t : input.tile_triangles[tile]) {
        if (!rcRasterizeTriangle(&ctx, &v[idx[t * 3] * 3], &v[idx[t * 3 + 1] * 3],
                                 &v[idx[t * 3 + 2] * 3], input.areas[t], *solid,
                                 cfg.walkableClimb)) {
            return false;
        }
    }
    // The order matters: this first filter makes low obstacles walkable again if they can be
    // stepped onto, and would undo the ledge filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                               *compact)) {
        return false;
    }
    // The compact form holds what the later steps need, so the larger voxel data is released
    // before they allocate.
    solid.reset();
    if (compact->spanCount == 0) return true;
    // Runs before erosion so that the agent's radius is also kept clear around the areas removed
    // here.
    ClearInsideSolids(input.geometry.SolidBoxes(), input.tile_boxes[tile], input.box_bounds, *compact);
    // Each step needs the one before: distances are measured on the eroded area, and regions grow
    // from the distance field. Contours then follow the region borders.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return false;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours)) {
        return false;
    }
    if (contours->nconts == 0) return true;
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return false;
    }
    if (polys->npolys == 0) return true;
    // The flag is worked out from the Recast area before that area is overwritten with 0, so these
    // two assignments cannot be swapped.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalkable : 0;
        polys->areas[i] = 0;
    }

    // The parameters borrow the arrays of `polys` and `detail`, which must stay alive until
    // dtCreateNavMeshData has copied them into the blob.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's sizes in world units, so these come from the settings and not from
    // the cell counts in cfg.
    params.walkableHeight = settings.agent_height;
    params.walkableRadius = settings.agent_radius;
    params.walkableClimb = settings.max_climb;
    params.tileX = out.x;
    // Detour calls the second grid axis y, although it runs along world z.
    params.tileY = out.z;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        ctx.log(RC_LOG_ERROR, "tile data could not be created (%d vertices, %d polygons)",
                polys->nverts, polys->npolys);
        return false;
    }
    out.polygons = polys->npolys;
    return true;
}

// Logs before moving the string into the result, since the move may leave it empty. The null mesh
// marks failure.
NavMeshBuildResult Fail(std::string error) {
    Log::Error(error);
    return NavMeshBuildResult{nullptr, std::move(error)};
}

}  // namespace

// Returns the first problem found, or an empty string when the settings can be used. NaN fails no
// ordinary comparison, so each float is tested for being finite first.
std::string ValidateNavMeshBuildSettings(const NavMeshBuildSettings& s) {
    const auto bad = [](float value) { return !std::isfinite(value); };
    if (bad(s.agent_radius) || s.agent_radius < 0.0f) return "agent_radius must be 0 or more";
    if (bad(s.agent_height) || s.agent_height <= 0.0f) return "agent_height must be above 0";
    if (bad(s.max_climb) || s.max_climb < 0.0f) return "max_climb must be 0 or more";
    if (bad(s.max_slope) || s.max_slope < 0.0f || s.max_slope >= 90.0f) {
        return "max_slope must be from 0 up to (not including) 90 degrees";
    }
    if (bad(s.cell_size) || s.cell_size <= 0.0f) return "cell_size must be above 0";
    if (bad(s.cell_height) || s.cell_height <= 0.0f) return "cell_height must be above 0";
    // Compared after cell_height is known to be positive. With cells 0.2 high, an agent must be at
    // least 0.6 tall.
    if (s.agent_height < s.cell_height * 3.0f) {
        return "agent_height must be at least 3 cell heights";
    }
    if (s.tile_size < 16 || s.tile_size > 1024) return "tile_size must be from 16 to 1024 cells";
    if (bad(s.min_region_area) || s.min_region_area < 0.0f) {
        return "min_region_area must be 0 or more";
    }
    return {};
}

NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geometry,
                                const NavMeshBuildSettings& settings) {
    if (std::string problem = ValidateNavMeshBuildSettings(settings); !problem.empty()) {
        return Fail("NavMesh build: " + problem);
    }
    if (geometry.Empty()) return NavMeshBuildResult{std::make_shared<NavMesh>(), {}};

    const std::vector<float>& verts = geometry.Vertices();
    const int vertex_count = static_cast<int>(verts.size() / 3);
    TileGrid grid{};
    rcCalcBounds(verts.data(), vertex_count, grid.bmin, grid.bmax);
    grid.bmax[1] += settings.agent_height;  // headroom above the highest floor
    grid.tile_world = settings.tile_size * settings.cell_size;
    int cells_x = 0;
    int cells_z = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, settings.cell_size, &cells_x, &cells_z);
    // Rounds up so that a partly filled tile still counts: 130 cells in tiles of 64 give (130 +
    // 63) / 64 = 3. The minimum of 1 covers a scene with no width along an axis.
    grid.tiles_x = std::max(1, (cells_x + settings.tile_size - 1) / settings.tile_size);
    grid.tiles_z = std::max(1, (cells_z + settings.tile_size - 1) / settings.tile_size);
    // The product is computed in 64 bits because two large tile counts could overflow an int. A
    // grid of 128 x 128 is exactly the limit and passes.
    if (static_cast<long long>(grid.tiles_x) * grid.tiles_z > kMaxTiles) {
        return Fail("NavMesh build: the scene spans " + std::to_string(grid.tiles_x) + " x " +
                    std::to_string(grid.tiles_z) + " tiles, more than " +
                    std::to_string(kMaxTiles) + "; use a larger cell_size or tile_size");
    }

    BuildInput input{geometry, settings, grid, {}, {}, {}, {}};
    // Recast only marks the triangles that are shallow enough and leaves the others untouched, so
    // they need to start as unwalkable.
    input.areas.assign(geometry.TriangleCount(), RC_NULL_AREA);
    RecastErrors ctx;
    rcMarkWalkableTriangles(&ctx, settings.max_slope, verts.data(), vertex_count,
                            geometry.Indices().data(), geometry.TriangleCount(), input.areas.data());
    const rcConfig cfg = MakeConfig(settings);
    const float border = cfg.borderSize * cfg.cs;
    input.tile_triangles = BucketByTile(TriangleBounds(geometry), grid, border);
    input.box_bounds = BoxBounds(geometry.SolidBoxes());
    input.tile_boxes = BucketByTile(input.box_bounds, grid, border);

    TileList built;
    int max_tile_polygons = 0;
    for (int z = 0; z < grid.tiles_z; ++z) {
        for (int x = 0; x < grid.tiles_x; ++x) {
            // Boxes alone provide no floor, so a tile without triangles is skipped even when boxes
            // touch it.
            if (input.tile_triangles[z * grid.tiles_x + x].empty()) continue;
            TileData tile;
            tile.x = x;
            tile.z = z;
            if (!BuildTile(ctx, input, tile)) {
                // This tile is not in `built` yet, so its blob must be freed here; the earlier
                // ones go with the list.
                dtFree(tile.data);
                return Fail("NavMesh build: tile " + std::to_string(x) + ", " + std::to_string(z) +
                            " failed: " + ctx.First());
            }
            if (tile.data == nullptr) continue;
            max_tile_polygons = std::max(max_tile_polygons, tile.polygons);
            built.tiles.push_back(tile);
        }
    }
    if (built.tiles.empty()) return NavMeshBuildResult{std::make_shared<NavMesh>(), {}};

    dtNavMeshParams params{};
    // The origin and tile size must match the grid the tiles were cut from, because Detour places
    // and links tiles by their x and z indices.
    rcVcopy(params.orig, grid.bmin);
    params.tileWidth = grid.tile_world;
    params.tileHeight = grid.tile_world;
    params.maxTiles = static_cast<int>(built.tiles.size());
    // The limit applies per tile, so the largest one decides. With 32-bit references, tile and
    // polygon indices share 22 bits at most: 300 tiles (9 bits) of up to 5000 polygons (13 bits)
    // fit, but 600 tiles (10 bits) do not, and init fails.
    params.maxPolys = max_tile_polygons;
    dtNavMesh* nav_mesh = dtAllocNavMesh();
    if (nav_mesh == nullptr || dtStatusFailed(nav_mesh->init(&params))) {
        dtFreeNavMesh(nav_mesh);
        return Fail("NavMesh build: " + std::to_string(built.tiles.size()) + " tiles of up to " +
                    std::to_string(max_tile_polygons) +
                    " polygons are more than a mesh can address; use larger cells");
    }
    for (TileData& tile : built.tiles) {
        // With DT_TILE_FREE_DATA the mesh frees a blob once it has been added. If adding fails,
        // the blob stays with `built`, so freeing the mesh and the list releases each one once.
        if (dtStatusFailed(nav_mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFreeNavMesh(nav_mesh);
            return Fail("NavMesh build: tile " + std::to_string(tile.x) + ", " +
                        std::to_string(tile.z) + " could not be added");
        }
        tile.data = nullptr;  // owned by the mesh now
    }
    auto detour = NavMeshDetour::Adopt(nav_mesh);
    // Adopt has already freed the mesh when it returns null, so nothing is released here.
    if (!detour) return Fail("NavMesh build: the query could not be set up");
    return NavMeshBuildResult{std::make_shared<NavMesh>(std::move(detour)), {}};
}

}  // namespace engine
