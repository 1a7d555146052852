// Baked navmesh files: the round trip, the stamp, and bytes that must not be trusted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/navigation/nav_mesh_file.h"
#include "nav_test_scenes.h"

namespace engine {
namespace {

// Files are encoded with this stamp and decoded by passing it again; a reader that passes any
// other value, such as kStamp + 1 below, is refused.
constexpr uint64_t kStamp = 0x1234'5678'9abc'def0ull;

TEST(NavMeshFile, ARoundTripGivesTheSameMeshAndPaths) {
    // Small tiles split the floor into several, so the round trip covers more than a single-tile
    // file; the TileCount check below keeps that true.
    NavMeshBuildSettings small_tiles;
    small_tiles.tile_size = 32;
    const auto built = nav_test::Build(nav_test::WallScene(), small_tiles);
    const NavMeshDecodeResult read = DecodeNavMesh(EncodeNavMesh(*built, kStamp), kStamp);
    ASSERT_TRUE(read.nav_mesh) << read.error;
    EXPECT_GT(built->TileCount(), 1);
    EXPECT_EQ(read.nav_mesh->TileCount(), built->TileCount());
    EXPECT_EQ(read.nav_mesh->PolygonCount(), built->PolygonCount());
    const NavPath original = built->FindPath({0, 0, -5}, {0, 0, 5});
    const NavPath copy = read.nav_mesh->FindPath({0, 0, -5}, {0, 0, 5});
    EXPECT_EQ(copy.status, NavPathStatus::Complete);
    EXPECT_EQ(copy.corners, original.corners);

    // An empty mesh is a valid file: it decodes to a non-null mesh that is Empty, which keeps null
    // free to mean refusal.
    const NavMeshDecodeResult empty = DecodeNavMesh(EncodeNavMesh(NavMesh(), kStamp), kStamp);
    ASSERT_TRUE(empty.nav_mesh) << empty.error;
    EXPECT_TRUE(empty.nav_mesh->Empty());
}

TEST(NavMeshFile, AnotherStampIsStale) {
    const NavMeshDecodeResult read = DecodeNavMesh(EncodeNavMesh(*nav_test::FloorMesh(), kStamp), kStamp + 1);
    EXPECT_FALSE(read.nav_mesh);
    EXPECT_EQ(read.error, "it was baked from other geometry or settings");
}

TEST(NavMeshFile, TheStampFollowsGeometryLayersAndSettings) {
    const NavMeshGeometry floor = nav_test::WallScene();
    const uint64_t base = NavMeshStamp(floor, {});
    // A second scene built the same way must give the same stamp, so the stamp depends on content
    // and not on the object it was taken from.
    EXPECT_EQ(NavMeshStamp(nav_test::WallScene(), {}), base);
    NavMeshGeometry moved;
    nav_test::AddFloor(moved, 20.0f, 20.0f, {0.01f, 0, 0});
    EXPECT_NE(NavMeshStamp(moved, {}), base);
    NavSceneSettings other_layers;
    other_layers.layer_mask = 1;
    EXPECT_NE(NavMeshStamp(floor, other_layers), base);
    NavSceneSettings wider_agents;
    wider_agents.build.agent_radius = 0.5f;
    EXPECT_NE(NavMeshStamp(floor, wider_agents), base);
}

// Every cut and every flipped byte is refused with a reason, never handed to Detour.
TEST(NavMeshFile, DamagedBytesAreRefused) {
    const std::string good = EncodeNavMesh(*nav_test::Build(nav_test::WallScene()), kStamp);
    const auto refused = [](const std::string& bytes) {
        const NavMeshDecodeResult read = DecodeNavMesh(bytes, kStamp);
        return !read.nav_mesh && !read.error.empty();
    };
    // The step grows with the length: cuts at 0 to 8 are tried one by one, then 10, 12, 14, 16, 19
    // and so on. The start is covered densely while long files stay quick to test.
    for (size_t length = 0; length < good.size(); length += 1 + length / 8)
        EXPECT_TRUE(refused(good.substr(0, length))) << "cut to " << length;
    for (size_t at = 0; at < good.size(); at += 1 + at / 16) {
        std::string flipped = good;
        // XOR with a non-zero value changes the byte whatever it held, so no case repeats the good
        // file by chance.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);
        EXPECT_TRUE(refused(flipped)) << "byte " << at;
    }
    EXPECT_TRUE(refused(good + "x"));
    EXPECT_TRUE(refused("not a navmesh at all"));
}

// Damage the checksum cannot see (the file rewritten with a fresh one): each
// tile byte changed is refused or gives a mesh whose queries stay in bounds.
TEST(NavMeshFile, DamagedTilesWithAFreshChecksumAreRefusedOrStayInBounds) {
    constexpr size_t kChecksumAt = 20;  // after the magic, the version and the stamp
    constexpr size_t kBodyAt = kChecksumAt + sizeof(uint64_t);
    const std::string good = EncodeNavMesh(*nav_test::Build(nav_test::WallScene()), kStamp);
    // Recomputes the 64-bit FNV-1a hash over the bytes from kBodyAt on and writes it over the
    // stored one. The cast to unsigned char matters: a negative char would sign-extend and disturb
    // the upper bits of the hash.
    const auto rechecked = [&](std::string bytes) {
        uint64_t hash = 14695981039346656037ull;
        for (size_t i = kBodyAt; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
        std::memcpy(bytes.data() + kChecksumAt, &hash, sizeof(hash));
        return bytes;
    };
    // If the offsets or the hash here differed from the encoder's, damaged files would fail on the
    // checksum alone and the loop below would prove nothing about the tile checks.
    ASSERT_TRUE(DecodeNavMesh(rechecked(good), kStamp).nav_mesh) << "the test's checksum matches the file's";
    int refused = 0;
    for (size_t at = kBodyAt; at < good.size(); at += 3) {
        std::string damaged = good;
        damaged[at] = static_cast<char>(~damaged[at]);
        const NavMeshDecodeResult read = DecodeNavMesh(rechecked(damaged), kStamp);
        if (!read.nav_mesh) {
            ++refused;
            continue;
        }
        // Results are ignored because a damaged mesh may give any answer; the calls only have to
        // return without reading out of bounds.
        read.nav_mesh->FindPath({0, 0, -5}, {0, 0, 5});
        read.nav_mesh->FindNearestPoint({3, 0, 3}, 2.0f);
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace engine
