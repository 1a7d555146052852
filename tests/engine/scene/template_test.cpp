/*
 * Checks that a template named in a component field is loaded along with the scene, that each copy
 * made from it refers to its own child, and that a missing or faulty template stops the scene. A
 * spawner scene is written for the name under test, and the name is then resolved through the
 * asset registry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/asset_registry.h"
#include "engine/core/transform.h"
#include "engine/scene/content_validation.h"
#include "engine/scene/template.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A spawner names the template it copies; the copy's tracer points at the copy's own lid.
constexpr const char* kCrateTemplate = R"({"id": "crate", "name": "Crate", "components": [
    {"type": "Tracer", "fields": {"label": "crate", "target": {"ref": "lid"}}}],
  "children": [{"id": "lid", "name": "Lid", "position": [0, 1, 0]}]})";

class TemplateTest : public SceneTest {
protected:
    TemplateTest() { WriteContent("templates/Crate.json", kCrateTemplate); }
    // The registry is one instance for the whole process, so assets from this content root must
    // not stay for the next test.
    ~TemplateTest() override { AssetRegistry::Instance().Clear(); }

    void WriteSpawner(const std::string& template_name) {
        WriteBuildList({"yard"});
        WriteContent("scenes/yard.json", R"({"objects": [{"id": "spawner", "name": "Spawner", "components": [
            {"type": "Tracer", "fields": {"label": "spawner", "sound": ")" + template_name + R"("}}]}]})");
        // Clearing drops what an earlier call loaded, so the name is looked up again below this
        // test's content root.
        AssetRegistry::Instance().Clear();
        AssetRegistry::Instance().SetContentRoot(content_);
    }
};

TEST_F(TemplateTest, AFieldNamesATemplateAndEachCopyIsBuiltWithItsOwnReferences) {
    WriteSpawner("Crate");
    LoadNow(0);
    // The field is typed as a plain asset; the cast gives null if it holds something other than a
    // template.
    auto crate = std::dynamic_pointer_cast<Template>(Find<Tracer>("Spawner").sound);
    ASSERT_TRUE(crate);
    Trace().clear();

    Transform& yard = world.CreateObject("Yard").GetTransform();
    yard.SetPosition(Vector3(0, 0, 10));
    Ref<SceneObject> first = Instantiate(world, *crate, Vector3(3, 0, 0), Quaternion(1, 0, 0, 0));
    Ref<SceneObject> second = Instantiate(world, *crate, &yard);

    EXPECT_EQ(first->GetTransform().Position(), Vector3(3, 0, 0));
    EXPECT_EQ(second->GetTransform().Position(), Vector3(0, 0, 10));  // the template's own local pose
    EXPECT_EQ(second->GetTransform().Parent(), &yard);
    for (const Ref<SceneObject>& copy : {first, second}) {
        auto tracer = copy->GetComponent<Tracer>();
        ASSERT_TRUE(tracer);
        // The target must be the Lid below this same copy, not the other copy's.
        EXPECT_EQ(tracer->target.Get(), &copy->GetTransform().Find("Lid")->Object());
    }
    // Creation and enabling happen inside Instantiate; there are no start lines, as no frame has
    // run since.
    EXPECT_THAT(Trace(), ElementsAre("crate.create 0", "crate.enable 0", "crate.create 0", "crate.enable 0"));
}

TEST_F(TemplateTest, AMissingOrFaultyTemplateIsNamedByTheCheckAndTheSceneDoesNotLoad) {
    WriteContent("templates/Loop.json", R"({"name": "Loop", "components": [
        {"type": "Tracer", "fields": {"sound": "Loop"}}]})");
    WriteContent("templates/Broken.json", R"({"name": "Broken", "components": [
        {"type": "Tracer", "fields": {"speed": "fast"}}]})");
    // Each message chains from the scene's field down to the cause. Crat is one letter short of
    // Crate, so a near match must not count.
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"Crat", R"(content/scenes/yard.json: object "spawner" (Spawner): field "sound": no asset named "Crat")"},
        {"Broken", R"(content/scenes/yard.json: object "spawner" (Spawner): field "sound": )"
                   R"(content/templates/Broken.json: object "Broken" (Broken): field "speed": expected float, found "fast")"},
        {"Loop", R"(content/scenes/yard.json: object "spawner" (Spawner): field "sound": )"
                 R"(content/templates/Loop.json: object "Loop" (Loop): field "sound": )"
                 R"(content/templates/Loop.json: the template names itself in a field)"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        WriteSpawner(bad.name);
        const std::vector<std::string> errors = ValidateContent(content_);
        ASSERT_FALSE(errors.empty());
        // Broken and Loop stay on disk in each round and can add errors of their own, so just the
        // first one, the scene's, is compared.
        EXPECT_EQ(errors.front(), bad.message);
        LoadNow(0);
        EXPECT_EQ(world.FindByName("Spawner"), nullptr);
        EXPECT_EQ(Manager().ActiveSceneIndex(), -1);
    }
}

}  // namespace
}  // namespace engine::testing
