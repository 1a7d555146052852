// A scene file's navmesh is in place before the scene's own OnEnable calls,
// read from its baked file when that still fits the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_bake.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/navigation/navigation_service.h"
#include "engine/persistence/data_folder.h"
#include "engine/scene/scene_manager.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// Stands in for a zombie: it asks for the mesh in its first OnEnable.
class Walker : public Component {
    KESTRO_COMPONENT(Walker, Component)

public:
    bool on_mesh_at_enable = false;
    // The flag keeps what was true at the moment of enabling, so joining the mesh later does not
    // change it. The object needs a NavMeshAgent too, as the pointer is used unchecked.
    void OnEnable() override { on_mesh_at_enable = GetComponent<NavMeshAgent>()->IsOnNavMesh(); }
};

KESTRO_REGISTER(Walker)
void Walker::Describe(Describer<Walker>&) {}

constexpr float kFrame = 0.05f;

// Gives each test its own content folder holding a build list with one scene, and a world that is
// empty until Load is called. Tests bake, rewrite or load that level and compare the outcome.
class NavSceneLoad : public ::testing::Test {
protected:
    NavSceneLoad() {
        Walker::StaticType();
        // The folders must exist first, because an ofstream creates the file but not the
        // directories above it.
        std::filesystem::create_directories(content / "scenes");
        // The override is static and would carry over into later tests, so the destructor clears
        // it.
        DataFolder::SetOverride(root / "data");
        std::ofstream(content / "build.json") << R"({"scenes": ["level"]})";
        WriteLevel(20.0f);
    }
    ~NavSceneLoad() override { DataFolder::ClearOverride(); }

    // Replaces the scene file but leaves a baked navmesh alone, which is how the tests make a bake
    // stale. The floor is 1 thick and centred at -0.5, so its top is at y = 0 for any size.
    void WriteLevel(float floor_size) const {
        const std::string size = std::to_string(floor_size);
        std::ofstream(content / "scenes/level.json") << R"({"name": "level", "objects": [
            {"id": "floor", "name": "Floor", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [)" + size + ", 1, " + size + R"(]}}]},
            {"id": "zombie", "name": "Zombie", "position": [-5, 0, 0],
             "components": [{"type": "NavMeshAgent", "fields": {}}, {"type": "Walker", "fields": {}}]}]})";
    }

    // Loads the level at the end of one frame, reading `baked` when given.
    void Load(const std::filesystem::path& baked = {}) {
        auto& scenes = world.AddService(std::make_unique<SceneManager>(world, content, "navigation_test.save"));
        navigation = &world.AddService(std::make_unique<NavigationService>());
        // The handler has to be added before the load it should catch. It copies the path, because
        // it stays attached after Load returns and runs again when a test loads the scene a second
        // time.
        scenes.scene_built.Add(*navigation, "rebuild", [this, baked](const SceneDefinition& scene) {
            navigation->RebuildForScene(scene.settings, baked);
        });
        scenes.LoadScene(0);
        world.Step(kFrame);
    }

    SceneObject& Zombie() const {
        // Throwing ends the test with a clear message where following an empty result would crash
        // it.
        const auto zombie = world.FindByName("Zombie");
        if (!zombie) throw std::runtime_error("the level did not load");
        return *zombie;
    }

    // Members are built in this order: content needs root, and baked needs content. World comes
    // later, so it is destroyed before the temporary folder.
    testing::TempFolder root;
    std::filesystem::path content = root / "content";
    std::filesystem::path baked = BakedNavMeshPath(content, "level");
    World world;
    NavigationService* navigation = nullptr;
};

TEST_F(NavSceneLoad, AgentPlacedInTheSceneIsOnTheMeshInItsFirstOnEnableAndMovesOnTheNextFrame) {
    Load();
    EXPECT_TRUE(Zombie().GetComponent<Walker>()->on_mesh_at_enable);
    NavMeshAgent& agent = *Zombie().GetComponent<NavMeshAgent>();
    // The path must be there at once, but the agent moves only in the next step, so the position
    // is compared with its start at -5 after that.
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.HasPath());
    world.Step(kFrame);
    EXPECT_GT(Zombie().GetTransform().Position().x, -5.0f);
    EXPECT_GT(agent.Velocity().x, 0.0f);
}

TEST_F(NavSceneLoad, BakingWritesAFreshFileOnceAndTheCheckNamesAStaleOrMissingOne) {
    ASSERT_EQ(CheckBakedNavMeshes(content).size(), 1u);
    EXPECT_NE(CheckBakedNavMeshes(content)[0].find(baked.string() + ": the baked navmesh is not fresh, it is missing"),
              std::string::npos);
    // Baking returns the files it wrote. The first call lists the one scene, and the second lists
    // nothing because the file still fits.
    EXPECT_EQ(BakeNavMeshes(content), std::vector<std::filesystem::path>{baked});
    EXPECT_TRUE(CheckBakedNavMeshes(content).empty());
    EXPECT_TRUE(BakeNavMeshes(content).empty()) << "a fresh file is left alone";

    // Only the scene changes here. The old file is still present and readable, so the complaint
    // must come from its stamp and not from a missing file.
    WriteLevel(30.0f);
    const std::vector<std::string> stale = CheckBakedNavMeshes(content);
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_NE(stale[0].find("it was baked from other geometry or settings"), std::string::npos) << stale[0];
}

TEST_F(NavSceneLoad, ALoadReadsAFreshBakeAndRebuildsWithAWarningOtherwise) {
    ASSERT_EQ(BakeNavMeshes(content).size(), 1u);
    const auto warned = [](const LogCapture& log) {
        return log.ContainsPrefix(LogLevel::Warning, "Navigation: the baked navmesh ");
    };
    {
        // This capture ends with the block, so the warning expected after the scene changes is
        // looked for in a log of its own.
        LogCapture log;
        Load(baked);
        EXPECT_FALSE(warned(log));
        EXPECT_TRUE(Zombie().GetComponent<Walker>()->on_mesh_at_enable);
    }
    WriteLevel(30.0f);
    LogCapture log;
    // Loads through the same manager and handler, so the path of the bake made for the 20 m floor
    // is offered again for the 30 m one.
    SceneManager& scenes = *world.GetService<SceneManager>();
    scenes.LoadScene(0);
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Navigation: the baked navmesh " + baked.string() +
                                                    " is not used, it was baked from other geometry or settings; "
                                                    "building it instead (bake the content again)"));
    EXPECT_TRUE(Zombie().GetComponent<Walker>()->on_mesh_at_enable);
    // The old floor ended at 10 and the new one reaches 15, so a point near (14, 14) can only come
    // from a mesh built from the new scene.
    EXPECT_TRUE(navigation->Mesh().FindNearestPoint({14, 0, 14}, 0.5f)) << "the 30 m floor was built";
}

}  // namespace
}  // namespace engine
