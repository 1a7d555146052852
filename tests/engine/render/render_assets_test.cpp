// Render content through the asset registry, the material file format and the
// renderer's material copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/meshes/material_file.h"
#include "engine/render/meshes/mesh_filter.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_error.h"

namespace engine {
namespace {

// A texture lookup that finds nothing, so a material that names a texture runs into the missing
// texture error.
std::shared_ptr<Texture> NoTexture(const std::string&) { return nullptr; }

TEST(MaterialFileTest, ReadsEveryKeyUnderTheContentNames) {
    const auto brick = Texture::Solid(Color(1));
    const Json data = Json::parse(R"({"type": "Material", "shader": "UnlitTransparent", "color": [1, 0, 0, 0.5],
        "emission_color": [0, 1, 0, 1], "keywords": ["_EMISSION"], "floats": {"specular": 0.25},
        "colors": {"_TintColor": [0, 0, 1, 1]}, "textures": {"_MainTex": "brick"}, "tiling": [2, 3], "offset": [0.5, 0]})");
    // The lookup passed in decides what a texture name means, so parsing needs no registry or
    // image file. Here it knows "brick" alone.
    const auto material = ParseMaterial(data, [&](const std::string& name) { return name == "brick" ? brick : nullptr; });
    const Material& drawn = material->ForDrawing();
    EXPECT_EQ(drawn.Shader(), ShaderKind::UnlitTransparent);
    EXPECT_EQ(drawn.MainColor(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(drawn.EmissionColor(), Color(0, 1, 0, 1));
    EXPECT_TRUE(drawn.IsKeywordEnabled(kEmissionKeyword));
    EXPECT_FLOAT_EQ(drawn.GetFloat("specular"), 0.25f);
    EXPECT_EQ(drawn.GetColor("_TintColor"), Color(0, 0, 1, 1));
    // The file wrote "_MainTex", yet the texture is found under "main": both names lead to the
    // same slot.
    EXPECT_EQ(drawn.GetTexture("main"), brick);
    EXPECT_EQ(drawn.tiling, Vector2(2, 3));
    EXPECT_EQ(drawn.offset, Vector2(0.5f, 0));
}

// Each message starts with the path of the offending key, such as floats.specular for a nested
// one, so an author can find the spot in the file.
TEST(MaterialFileTest, BadValuesNameTheirKey) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"shader": "Glass"})", "shader: unknown shader 'Glass'"},
        {R"({"color": [1, 0, 0]})", "color: expected an array of 4 numbers"},
        {R"({"floats": {"specular": "high"}})", "floats.specular: expected a number"},
        {R"({"textures": {"_MainTex": "missing"}})", "textures._MainTex: no texture named 'missing'"},
        {R"({"colour": [1, 0, 0, 1]})", "colour: unknown key"},
        {R"([1, 2])", "a material must be a JSON object"},
    };
    // The failure line is reached only if parsing did not throw. An exception of another type is
    // not caught here and fails the test as well.
    for (const auto& c : cases) {
        try {
            ParseMaterial(Json::parse(c.json), NoTexture);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const RenderError& error) {
            // Compares the beginning only, so the error may add detail after the expected text.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

// Writes small content files into a folder of its own and points the process-wide asset registry
// at it, so names are resolved through real files on disk.
class RenderAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_);
        SavePng(Picture(2, 2, Rgba8{255, 0, 0, 255}), (root_ / "red.png").string());
        Write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        // Names the texture as "red", without folder or extension, the same way the tests ask the
        // registry for it.
        Write("brick.json", R"({"type": "Material", "color": [0, 1, 0, 1], "textures": {"_MainTex": "red"}})");
        Write("broken.json", R"({"type": "Material", "shader": 3})");
        // The registry is a single instance that outlives each test. It is cleared here and again
        // in TearDown, so assets loaded from one test's folder do not answer for the next.
        AssetRegistry::Instance().Clear();
        AssetRegistry::Instance().SetContentRoot(root_);
    }
    void TearDown() override {
        AssetRegistry::Instance().Clear();
        std::filesystem::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads the file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

    // The process id keeps test programs running at the same time out of each other's folder,
    // which TearDown deletes whole.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_kestro_render_assets_test");
    World world_;
};

TEST_F(RenderAssetsTest, PngObjAndMaterialFilesLoadByName) {
    auto& registry = AssetRegistry::Instance();
    const auto texture = registry.Get<TextureAsset>("red");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->texture->Width(), 2);
    const auto mesh = registry.Get<MeshAsset>("triangle");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mesh->Data().indices.size(), 3u);
    const auto material = registry.Get<SurfaceMaterial>("brick");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->MainColor(), Color(0, 1, 0, 1));
    // Compares pointers: the material holds the very texture the registry returned for "red", not
    // a second load of the image.
    EXPECT_EQ(material->GetTexture("_MainTex"), texture->texture);
    // The parser's complaint arrives as an AssetError that carries both the file name and the key,
    // so both parts are looked for in its text.
    try {
        registry.Find("broken");
        ADD_FAILURE() << "a broken material loaded";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("broken.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("shader: expected a string"), std::string::npos) << error.what();
    }
}

TEST_F(RenderAssetsTest, MeshFilterFindsShapesAndAssetsAndSaysOnceWhenANameFindsNothing) {
    auto& filter = world_.CreateObject("Crate").AddComponent<MeshFilter>();
    filter.mesh = "Sphere";
    // A built-in shape name needs no file, and asking again gives the same shared mesh rather than
    // a new one.
    EXPECT_EQ(filter.SharedMesh(), PrimitiveMesh("Sphere"));
    filter.mesh = "triangle";
    EXPECT_EQ(filter.SharedMesh(), AssetRegistry::Instance().Get<MeshAsset>("triangle")->mesh);

    // Capturing starts after the lookups that succeed, so the count below covers the missing name
    // alone.
    LogCapture log;
    filter.mesh = "nothing";
    EXPECT_EQ(filter.SharedMesh(), nullptr);
    // Asked a second time on purpose: the lookup may run every frame, and one bad name must not
    // fill the log. The count of 1 below checks this.
    EXPECT_EQ(filter.SharedMesh(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshFilter on 'Crate': no mesh named 'nothing'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    const auto own = MakeQuad();
    filter.SetMesh(own);
    // A mesh set directly is returned even though the last name given found nothing.
    EXPECT_EQ(filter.SharedMesh(), own);
}

TEST_F(RenderAssetsTest, RendererMaterialCopiesLeaveTheSharedAssetAlone) {
    auto& renderer = world_.CreateObject("Lamp").AddComponent<MeshRenderer>();
    const auto shared = AssetRegistry::Instance().Get<SurfaceMaterial>("brick");
    renderer.shared_materials = {shared};
    // Until someone asks for a material of its own, the renderer draws the shared asset itself,
    // which the equal pointer shows.
    EXPECT_EQ(renderer.DrawnMaterials(), std::vector<const Material*>{&shared->ForDrawing()});

    // The first GetMaterial call gives the renderer its own copy and the second must return that
    // same copy, since the colour and the keyword both show up in the material drawn below.
    renderer.GetMaterial().SetColor("_EmissionColor", Color(1, 1, 0, 1));
    renderer.GetMaterial().EnableKeyword("_EMISSION");
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    const Material* drawn = renderer.DrawnMaterials().at(0);
    // A different address proves the copy is what gets drawn; the shared asset, checked above,
    // still lacks the keyword.
    EXPECT_NE(drawn, &shared->ForDrawing());
    EXPECT_TRUE(drawn->IsKeywordEnabled(kEmissionKeyword));
    EXPECT_EQ(drawn->EmissionColor(), Color(1, 1, 0, 1));

    renderer.shared_materials = {};  // a new list replaces the copies: the inline colour draws
    renderer.color = Color(0, 0, 1, 1);
    // An empty list still draws one material, filled from the renderer's own colour. The assert
    // also guards the index on the next line.
    ASSERT_EQ(renderer.DrawnMaterials().size(), 1u);
    EXPECT_EQ(renderer.DrawnMaterials()[0]->MainColor(), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace engine
