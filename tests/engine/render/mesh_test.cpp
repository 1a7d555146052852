/*
 * Checks the built-in shapes and the rules a Mesh enforces on its arrays. The shape tests read the
 * raw positions, normals, texture coordinates and indices and compute from them which way the
 * triangles face. The others check sizes through the local bounds, that a copy does not share its
 * texture coordinates, and that arrays which do not fit together throw a RenderError. Indices are
 * read in groups of three, one triangle at a time.
 */
#include <gtest/gtest.h>

#include "engine/render/meshes/mesh.h"
#include "engine/render/render_error.h"

namespace engine {
namespace {

TEST(MeshShapesTest, EveryShapeWindsOutwardWithUnitNormalsAndUvs) {
    struct Shape {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;  // flat shapes; zero for closed ones, which face away from the centre
    };
    const Shape shapes[] = {
        {"box", MakeBox({2, 1, 1}), {}},        {"sphere", MakeSphere(), {}},
        {"capsule", MakeCapsule(), {}},         {"cylinder", MakeCylinder(), {}},
        {"plane", MakePlane(), kVectorUp},      {"quad", MakeQuad(), -kVectorForward},
    };
    for (const auto& [name, mesh, facing] : shapes) {
        const MeshData& d = mesh->Data();
        ASSERT_FALSE(d.indices.empty()) << name;
        for (const auto& n : d.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
        for (const auto& uv : d.uvs) {
            ASSERT_GE(uv.x, 0.0f) << name;
            ASSERT_LE(uv.y, 1.0f) << name;
        }
        int outward = 0, degenerate = 0;
        for (size_t i = 0; i < d.indices.size(); i += 3) {
            // The cross product of two edges gives the side the triangle faces, and its sign
            // depends on the order of the indices. Swapping two of them would turn it inwards.
            const Vector3 face = glm::cross(d.positions[d.indices[i + 1]] - d.positions[d.indices[i]],
                                            d.positions[d.indices[i + 2]] - d.positions[d.indices[i]]);
            // A triangle without area has no direction to test. It is counted apart, so that the
            // total below still accounts for every triangle.
            if (glm::length(face) < 1e-7f) {
                ++degenerate;  // pole triangles of round shapes
                continue;
            }
            const Vector3 centroid = (d.positions[d.indices[i]] + d.positions[d.indices[i + 1]] +
                                      d.positions[d.indices[i + 2]]) / 3.0f;
            // The closed shapes are convex and centred on the origin, so the triangle's own
            // centroid already points outwards. A flat shape has its centre in its plane, where
            // that gives no answer, so its known facing is used.
            const Vector3 away = glm::length(facing) > 0.0f ? facing : centroid;
            outward += glm::dot(face, away) > 0.0f ? 1 : 0;
        }
        EXPECT_EQ(outward + degenerate, static_cast<int>(d.indices.size() / 3)) << name;
    }
}

TEST(MeshShapesTest, SizesMatchTheirArguments) {
    // Extents are half sizes, so a 2 x 4 x 6 box gives (1, 2, 3).
    EXPECT_EQ(MakeBox({2, 4, 6})->LocalBounds().extents, Vector3(1, 2, 3));
    EXPECT_NEAR(MakeSphere(0.5f)->LocalBounds().extents.y, 0.5f, 1e-5f);
    // The height of 3 includes the round caps, hence 1.5. If the caps were added on top, it would
    // be 2.
    EXPECT_NEAR(MakeCapsule(0.5f, 3.0f)->LocalBounds().extents.y, 1.5f, 1e-5f);
    EXPECT_NEAR(MakeCylinder(0.5f, 2.0f)->LocalBounds().extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(MakePlane(10, 4)->LocalBounds().extents.z, 2.0f, 1e-5f);
}

TEST(MeshTest, CopyTakesItsOwnTextureCoordinates) {
    const auto shared = MakeQuad();
    const auto copy = shared->Copy();
    // The quad has four vertices, so four pairs are needed. Values above 1 are accepted and make
    // the change easy to tell from the original (1, 1).
    copy->SetUvs({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_EQ(copy->Data().uvs[2], Vector2(2, 2));
    EXPECT_EQ(shared->Data().uvs[2], Vector2(1, 1));
}

TEST(MeshTest, MismatchedArraysAreRejected) {
    const auto quad = MakeQuad();
    // One pair of coordinates for four vertices must be refused.
    EXPECT_THROW(quad->SetUvs({{0, 0}}), RenderError);
    MeshData bad;
    bad.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three positions allow the indices 0 to 2, so 3 is the first one out of range.
    bad.indices = {0, 1, 3};
    try {
        Mesh mesh(bad, "broken");
        // Reached if the constructor accepts the bad data. The test would otherwise pass without
        // checking a message.
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_STREQ(error.what(), "Mesh 'broken': index 3 is out of range (3 positions)");
    }
    // Both indices are in range, so the error can come from nothing but the count, which is not a
    // multiple of three.
    bad.indices = {0, 1};
    EXPECT_THROW(Mesh(bad, "short"), RenderError);
}

}  // namespace
}  // namespace engine
