/*
 * Turns a NavMesh into one byte string and back. Encoding writes the magic, version, stamp and
 * checksum, then a body with the Detour parameters and the occupied tiles, each as a size and raw
 * bytes. Decoding reads the same fields in the same order through a cursor that checks what is
 * left, so a change on one side needs the same change on the other and a new format version. Tiles
 * are examined in place first and copied into Detour's memory only once the whole body has been
 * read. Values are stored as they lie in memory, so byte order and struct layout are part of the
 * format.
 */
#include "engine/navigation/nav_mesh_file.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/navigation/nav_mesh_detour.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'K', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
constexpr uint32_t kFormatVersion = 1;
// Tiles larger than this are damage, not a level.
constexpr uint32_t kMaxTileBytes = 64u << 20;

// Running 64-bit FNV-1a hash, used both for the stamp and for the body checksum. The result
// depends on the order of the Add calls, and adding nothing leaves it unchanged.
class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& value) {
        // The raw bytes are hashed, so padding inside T would count too. Types passed here should
        // have none, or equal values could hash differently.
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(value));
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Forward cursor over bytes it does not own. at_ never passes the end, so the subtraction in the
// size checks cannot wrap, and a failed read leaves the cursor where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    std::string_view Take(size_t size) {
        // Too few bytes give an empty view, as does a request for zero bytes, so callers compare
        // the size or content of what they got.
        if (bytes_.size() - at_ < size) return {};
        const std::string_view taken = bytes_.substr(at_, size);
        at_ += size;
        return taken;
    }
    std::string_view Rest() const { return bytes_.substr(at_); }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Copies the item out because the tile lies at an arbitrary offset in the file's bytes, where a
// direct cast could be misaligned.
template <class T>
T ReadAt(const char* at, int index) {
    T value;
    std::memcpy(&value, at + static_cast<size_t>(index) * sizeof(T), sizeof(T));
    return value;
}

// Bytes taken by an array, rounded up to a multiple of four as Detour pads its sections: 3 items
// of 10 bytes are 30, and (30 + 3) & ~3 gives 32. The count is widened first so that the product
// is not computed in int.
size_t Aligned(size_t item, int count) { return (item * static_cast<size_t>(count) + 3) & ~size_t{3}; }

// Every index Detour follows without checking stays inside its own tile.
bool PolygonsAreSound(const dtMeshHeader& header, const char* polys, const char* details, const char* detail_tris,
                      const char* bv_nodes) {
    for (int i = 0; i < header.polyCount; ++i) {
        const auto poly = ReadAt<dtPoly>(polys, i);
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return false;
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= header.vertCount) return false;
            const unsigned short neighbour = poly.neis[v];
            // Inner neighbours are stored as index + 1, with 0 for no neighbour, so a value equal
            // to polyCount is valid: with 5 polygons, 5 means polygon 4. Edges marked DT_EXT_LINK
            // hold a tile side instead of an index.
            if ((neighbour & DT_EXT_LINK) == 0 && neighbour > header.polyCount) return false;
        }
        const auto detail = ReadAt<dtPolyDetail>(details, i);
        if (detail.vertBase + detail.vertCount > static_cast<unsigned>(header.detailVertCount) ||
            detail.triBase + detail.triCount > static_cast<unsigned>(header.detailTriCount))
            return false;
        // A detail triangle takes four bytes, three corners and a flag byte. Corners below the
        // polygon's vertCount pick its own vertices and higher ones pick detail vertices, so with
        // 4 and 2 of them corner 5 passes and 6 is refused.
        for (unsigned t = detail.triBase; t < detail.triBase + detail.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (static_cast<unsigned char>(detail_tris[t * 4 + k]) >= poly.vertCount + detail.vertCount) return false;
    }
    for (int n = 0; n < header.bvNodeCount; ++n) {
        // A leaf holds a polygon index; a negative value is the number of nodes to skip when the
        // box is missed.
        const int index = ReadAt<dtBVNode>(bv_nodes, n).i;
        if (index >= header.polyCount || index < -header.bvNodeCount) return false;
    }
    return true;
}

// The layout Detour assumes when it adds a tile, checked against the bytes there are.
bool TileIsSound(std::string_view tile, int max_polys) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {header.vertCount,       header.polyCount,     header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount,  header.offMeshConCount};
    // Runs before the offsets are computed, since a negative count would turn into a huge size_t
    // there.
    for (const int count : counts)
        if (count < 0 || count > static_cast<int>(kMaxTileBytes)) return false;
    // Detour looks up details by polygon index, hence one detail mesh per polygon. Off-mesh
    // connections are refused, which is why only ground polygons are accepted later.
    if (header.polyCount > max_polys || header.offMeshConCount != 0 || header.detailMeshCount != header.polyCount)
        return false;
    // The offsets follow Detour's section order: header, vertices, polygons, links, detail meshes,
    // detail vertices, detail triangles, tree nodes. The links are only skipped over, as addTile
    // rebuilds them.
    const size_t polys = Aligned(sizeof(dtMeshHeader), 1) + Aligned(sizeof(float) * 3, header.vertCount);
    const size_t details = polys + Aligned(sizeof(dtPoly), header.polyCount) + Aligned(sizeof(dtLink), header.maxLinkCount);
    const size_t detail_tris = details + Aligned(sizeof(dtPolyDetail), header.detailMeshCount) +
                               Aligned(sizeof(float) * 3, header.detailVertCount);
    const size_t bv_nodes = detail_tris + Aligned(4, header.detailTriCount);
    if (bv_nodes + Aligned(sizeof(dtBVNode), header.bvNodeCount) > tile.size()) return false;
    const char* data = tile.data();
    return PolygonsAreSound(header, data + polys, data + details, data + detail_tris, data + bv_nodes);
}

}  // namespace

std::filesystem::path BakedNavMeshPath(const std::filesystem::path& content_root, const std::string& scene_name) {
    // The extension is appended to the name, so a dot in it survives: "level.2" becomes
    // "level.2.navmesh".
    return content_root / "scenes" / (scene_name + ".navmesh");
}

uint64_t NavMeshStamp(const NavMeshGeometry& geometry, const NavSceneSettings& settings) {
    Fnv1a hash;
    // The version is hashed as well, so raising it changes the stamps of unchanged scenes.
    hash.Add(kFormatVersion);
    hash.Add(settings.build);
    hash.Add(settings.layer_mask);
    // Vertices and indices are hashed in stored order, so the same shapes added in another order
    // give another stamp.
    hash.Add(geometry.Vertices().data(), geometry.Vertices().size() * sizeof(float));
    hash.Add(geometry.Indices().data(), geometry.Indices().size() * sizeof(int));
    for (const NavSolidBox& box : geometry.SolidBoxes()) hash.Add(box);
    return hash.Value();
}

std::string EncodeNavMesh(const NavMesh& mesh, uint64_t stamp) {
    std::string body;
    const dtNavMesh* detour = mesh.Detour().mesh;
    dtNavMeshParams params{};
    std::vector<const dtMeshTile*> tiles;
    if (detour != nullptr) {
        params = *detour->getParams();
        // getMaxTiles counts slots, and a slot without a header holds no tile. Without a Detour
        // mesh the body is just zeroed parameters and a count of 0.
        for (int i = 0; i < detour->getMaxTiles(); ++i)
            if (const dtMeshTile* tile = detour->getTile(i); tile->header != nullptr) tiles.push_back(tile);
    }
    Put(body, params);
    Put(body, static_cast<uint32_t>(tiles.size()));
    for (const dtMeshTile* tile : tiles) {
        Put(body, static_cast<uint32_t>(tile->dataSize));
        body.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
    }
    Fnv1a checksum;
    // Covers the body only; the magic, version and stamp are each compared on their own when
    // decoding.
    checksum.Add(body.data(), body.size());
    std::string out(kMagic, sizeof(kMagic));
    Put(out, kFormatVersion);
    Put(out, stamp);
    Put(out, checksum.Value());
    return out + body;
}

NavMeshDecodeResult DecodeNavMesh(std::string_view bytes, uint64_t stamp) {
    const auto damaged = [](const std::string& why) { return NavMeshDecodeResult{nullptr, "it is damaged (" + why + ")"}; };
    Reader reader(bytes);
    const std::string_view magic = reader.Take(sizeof(kMagic));
    uint32_t version = 0;
    uint64_t file_stamp = 0;
    uint64_t file_checksum = 0;
    if (magic != std::string_view(kMagic, sizeof(kMagic)) || !reader.Get(version)) return damaged("not a baked navmesh");
    // Compared before anything else is read, because the fields after it may be laid out
    // differently in another format.
    if (version != kFormatVersion)
        return {nullptr, "it has format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion)};
    if (!reader.Get(file_stamp) || !reader.Get(file_checksum)) return damaged("cut short");
    Fnv1a checksum;
    checksum.Add(reader.Rest().data(), reader.Rest().size());
    // Comes before the stamp comparison, so a file with a broken body is reported as damaged even
    // when its stamp is also out of date.
    if (checksum.Value() != file_checksum) return damaged("checksum mismatch");
    if (file_stamp != stamp) return {nullptr, "it was baked from other geometry or settings"};

    dtNavMeshParams params{};
    uint32_t tile_count = 0;
    if (!reader.Get(params) || !reader.Get(tile_count)) return damaged("cut short");
    std::vector<std::string_view> tiles;
    // Nothing is reserved from tile_count, so a wrong count ends at the first tile that cannot be
    // read instead of in a large allocation.
    for (uint32_t i = 0; i < tile_count; ++i) {
        uint32_t size = 0;
        if (!reader.Get(size) || size > kMaxTileBytes) return damaged("tile " + std::to_string(i) + " has no size");
        const std::string_view tile = reader.Take(size);
        if (tile.size() != size || !TileIsSound(tile, params.maxPolys))
            return damaged("tile " + std::to_string(i) + " is malformed");
        tiles.push_back(tile);
    }
    if (!reader.AtEnd()) return damaged("bytes after the last tile");
    // A mesh without tiles is a valid result. It returns before the parameter check, which its
    // zeroed parameters would fail.
    if (tiles.empty()) return {std::make_shared<NavMesh>(), {}};
    if (params.maxTiles != static_cast<int>(tiles.size()) || params.maxPolys <= 0)
        return damaged("bad mesh parameters");

    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh == nullptr || dtStatusFailed(mesh->init(&params))) {
        // dtFreeNavMesh accepts null, so a failed allocation and a failed init share this path.
        dtFreeNavMesh(mesh);
        return damaged("bad mesh parameters");
    }
    for (const std::string_view tile : tiles) {
        // The copy has to come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release it
        // with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh owns the data only after addTile succeeds. The refused tile is freed here,
            // and the ones added earlier go with the mesh.
            dtFree(data);
            dtFreeNavMesh(mesh);
            return damaged("a tile does not fit the mesh");
        }
    }
    // Adopt takes ownership of the mesh, so it must not be freed here, not even on failure.
    auto detour = NavMeshDetour::Adopt(mesh);
    if (!detour) return damaged("the query could not be set up");
    return {std::make_shared<NavMesh>(std::move(detour)), {}};
}

}  // namespace engine
