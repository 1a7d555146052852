/*
 * Feeds small OBJ texts to the parser and checks the mesh or the exact error text that comes out.
 * Good input must give triangles that face the way of their normals after the change from a
 * right-handed to a left-handed frame. Bad input must throw a RenderError that names the file and,
 * where one line is to blame, its number. One last case goes through the file system with a path
 * that does not exist.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/meshes/obj_loader.h"
#include "engine/render/render_error.h"

namespace engine {
namespace {

// The name passed here is the one that the expected error messages start with.
MeshData Parse(const std::string& text) {
    std::istringstream input(text);
    return ParseObj(input, "quad.obj");
}

TEST(ObjLoaderTest, ReadsAQuadAsTwoOutwardTriangles) {
    // The last corner uses -1, which counts back from the newest position and so means the fourth.
    // Four different corners give four vertices, and the quad splits into two triangles with six
    // indices.
    const MeshData mesh = Parse(
        "# a unit quad facing -Z in the file's right-handed frame\n"
        "o quad\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
        "s off\nf 1/1/1 2/2/1 3/3/1 -1/4/1\n");
    ASSERT_EQ(mesh.positions.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    EXPECT_EQ(mesh.positions[1], Vector3(-1, 0, 0));  // X mirrored into our frame
    EXPECT_EQ(mesh.uvs[2], Vector2(1, 1));
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.positions[mesh.indices[i]];
        const Vector3& b = mesh.positions[mesh.indices[i + 1]];
        const Vector3& c = mesh.positions[mesh.indices[i + 2]];
        // Mirroring X turns a triangle round: corners (0,0), (-1,0), (-1,1) in file order would
        // face -Z against a normal of +Z. The loader has to reverse the order for this to be
        // positive.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0.0f);
    }
}

TEST(ObjLoaderTest, FacesWithoutNormalsGetComputedOnes) {
    // There are no vn lines, so the normal has to be worked out from the triangle. Unit length
    // shows that it was not left at zero.
    const Mesh mesh(Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    EXPECT_NEAR(glm::length(mesh.Data().normals[0]), 1.0f, 1e-5f);
}

TEST(ObjLoaderTest, BadInputNamesFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"v 0 0 0\nv 1 x 0\n", "quad.obj:2: position has a bad number 'x'"},
        {"v 0 0\n", "quad.obj:1: position needs more numbers"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "quad.obj:3: a face needs at least 3 corners, found 2"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n\nf 1 2 9\n", "quad.obj:5: position index 9 is out of range (3 positions)"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n",
         "quad.obj:4: texture coordinate index 4 is out of range (0 texture coordinates)"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 a\n", "quad.obj:4: bad position index 'a'"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "quad.obj:4: position index 0 is out of range (3 positions)"},
        {"v 0 0 0\n", "quad.obj: no faces in the file"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            // Prints the input, since several cases run through this one loop.
            ADD_FAILURE() << "no error for: " << text;
        } catch (const RenderError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(ObjLoaderTest, MissingFileIsNamed) {
    try {
        LoadObj("/nowhere/thing.obj");
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_STREQ(error.what(), "Cannot open mesh file '/nowhere/thing.obj'");
    }
}

}  // namespace
}  // namespace engine
