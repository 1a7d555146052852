/*
 * Checks how scene and template JSON is validated and built into objects. ValidateContent goes
 * through the scenes in build-list order, then the templates, and returns its errors as lines that
 * start with the file's path. LoadNow builds a listed scene into the world, applying overrides to
 * each template instance and resolving references within it. Both work from content files, so each
 * test writes its files first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/scene/content_validation.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The refs use ids local to the template, "lid" and the root's own "door", so every instance has
// to resolve them to its own objects.
constexpr const char* kDoorTemplate = R"({"id": "door", "name": "Door", "components": [
    {"type": "Tracer", "fields": {"label": "door", "speed": 2, "target": {"ref": "lid"},
                                  "partner": {"ref": "door", "component": "Tracer"}}}],
  "children": [{"id": "lid", "name": "Lid", "components": [{"type": "Tracer", "fields": {"label": "lid"}}]}]})";

class SceneContentTest : public SceneTest {
protected:
    // Door is present in every test here and is validated along with the scenes, so a fault in it
    // would add an error to each expected list.
    SceneContentTest() { WriteContent("templates/Door.json", kDoorTemplate); }
};

TEST_F(SceneContentTest, EachFaultNamesTheFileTheObjectAndTheField) {
    // An unfinished object: each case that uses it adds the fields and the closing brackets.
    const std::string door = R"({"id": "door1", "name": "Door", "components": [{"type": "Tracer", "fields": )";
    // Messages name an object by id and name, or by its position, as in objects[0], when it has no
    // id. A fault in an override on a child is reported with the override's path, "Lid/Tracer",
    // while one on the instance's root reads like a fault in the object's own field. Long names
    // are cut to 80 characters and three dots.
    const struct {
        std::string objects;
        std::string message;
    } cases[] = {
        {R"({"id": "door1", "name": "Door", "components": [{"type": "Doorr"}]})",
         R"(object "door1" (Door): unknown component type "Doorr")"},
        {door + R"({"sped": 3}}]})", R"(object "door1" (Door): field "sped": no such field in Tracer)"},
        {door + R"({"turnSpeed": 3}}]})", R"(object "door1" (Door): field "turnSpeed": turnSpeed is now turn_speed)"},
        {door + R"({"speed": "fast"}}]})", R"(object "door1" (Door): field "speed": expected float, found "fast")"},
        {door + R"({"target": {"ref": "nope"}}}]})",
         R"(object "door1" (Door): field "target": no object with id "nope")"},
        {door + R"({"partner": {"ref": "door1", "component": "EarlyTracer"}}}]})",
         R"(object "door1" (Door): field "partner": object "door1" has no component EarlyTracer)"},
        {door + R"({"sound": "no_such_sound"}}]})",
         R"(object "door1" (Door): field "sound": no asset named "no_such_sound")"},
        {R"({"id": "door1", "name": "Door"}, {"id": "door1", "name": "Lamp"})",
         R"(object "door1" (Lamp): duplicate id "door1" (first used by "Door"))"},
        {R"({"id": "door1", "name": "Door", "children": [{"id": "door1", "name": "Knob"}]})",
         R"(object "door1" (Knob): duplicate id "door1" (first used by "Door"))"},
        {R"({"id": "gate1", "template": "Gate"})",
         R"(object "gate1" (Gate): template "Gate" not found (no content/templates/Gate.json))"},
        {R"({"id": "door1", "name": "Door", "layer": 32})",
         R"(object "door1" (Door): field "layer": 32 is outside 0..31)"},
        {R"({"id": "door1", "name": "Door", "positon": [0, 0, 0]})", R"(object "door1" (Door): unknown key "positon")"},
        {R"({"name": "Door"})", R"(objects[0] (Door): missing "id")"},
        {R"({"id": "door1", "template": "Door", "overrides": {"Hinge/Tracer": {"speed": 1}}})",
         R"(object "door1" (Door): override "Hinge/Tracer": no child "Hinge")"},
        {R"({"id": "door1", "template": "Door", "overrides": {"Lid/Tracer": {"sped": 1}}})",
         R"(object "door1" (Door): override "Lid/Tracer": field "sped": no such field in Tracer)"},
        {R"({"id": "door1", "template": "Door", "overrides": {"Tracer": {"speed": "fast"}}})",
         R"(object "door1" (Door): field "speed": expected float, found "fast")"},
        // Names from outside are quoted cut short: a damaged file cannot flood the log.
        {R"({"id": "door1", "name": "Door", "components": [{"type": ")" + std::string(5000, 'D') + R"("}]})",
         R"(object "door1" (Door): unknown component type ")" + std::string(80, 'D') + R"(...")"},
        {door + R"({"target": {"ref": ")" + std::string(5000, 'n') + R"("}}}]})",
         R"(object "door1" (Door): field "target": no object with id ")" + std::string(80, 'n') + R"(...")"},
    };
    WriteBuildList({"bad"});
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.objects);
        // Every pass overwrites the same scene file, so only one fault exists at a time.
        WriteContent("scenes/bad.json", R"({"name": "bad", "objects": [)" + bad.objects + "]}");
        // ElementsAre wants exactly this one line, so a fault that set off further errors would
        // fail too.
        EXPECT_THAT(ValidateContent(content_), ElementsAre("content/scenes/bad.json: " + bad.message));
    }
}

TEST_F(SceneContentTest, ValidationCollectsTheErrorsOfEverySceneAndTemplate) {
    // This order fixes the order of the errors: five of the six scenes fail, and the Lamp template
    // adds the sixth error at the end.
    WriteBuildList({"good", "broken", "missing", "empty", "huge", "deep"});
    WriteContent("scenes/good.json", R"({"objects": [{"id": "door1", "template": "Door"}]})");
    WriteContent("scenes/broken.json", R"({"objects": [)");
    WriteContent("scenes/empty.json", "{}");
    // 1e400 is well-formed JSON but exceeds the range of a double, so parsing itself has to refuse
    // it.
    WriteContent("scenes/huge.json", R"({"objects": [{"id": "a", "name": "A", "position": [1e400, 0, 0]}]})");
    std::string deep = R"({"objects": [{"id": "a", "name": "A")";
    // Each round opens an array and an object, so the limit of 256 levels is passed within the
    // first 130 rounds. The text is never closed, yet the error expected below is the depth, not
    // the early end.
    for (int i = 0; i < 100'000; ++i) deep += R"(, "children": [{"name": "C")";
    WriteContent("scenes/deep.json", deep);
    WriteContent("templates/Lamp.json", R"({"name": "Lamp", "components": [{"type": "Bulb"}]})");
    const std::vector<std::string> errors = ValidateContent(content_);
    // An assert, because the lines below index into the list.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_THAT(errors[0], StartsWith("content/scenes/broken.json: not valid JSON: "));
    EXPECT_EQ(errors[1], "content/scenes/missing.json: file not found");
    EXPECT_EQ(errors[2], "content/scenes/empty.json: the scene has no objects");
    EXPECT_THAT(errors[3], StartsWith("content/scenes/huge.json: not valid JSON: "));
    EXPECT_THAT(errors[3], HasSubstr("number overflow"));
    EXPECT_EQ(errors[4], "content/scenes/deep.json: not valid JSON: nested deeper than 256 levels");
    // A template's top object without an id is called "root" in messages.
    EXPECT_EQ(errors[5], R"(content/templates/Lamp.json: object "root" (Lamp): unknown component type "Bulb")");
    EXPECT_EQ(world.ObjectCount(), 0u);  // validation builds elsewhere
}

TEST_F(SceneContentTest, TemplateInstancesTakeTheirOverridesAndReferToTheirOwnObjects) {
    WriteBuildList({"hall"});
    // Override keys without a slash act on the instance's root, either its own properties or a
    // component named by type. "Lid/Tracer" reaches a child by name, whereas the ref "door1/lid"
    // joins the instance's id and the id inside the template.
    WriteContent("scenes/hall.json", R"({"objects": [
        {"id": "door1", "template": "Door", "overrides": {
            "name": "Cellar door", "position": [5, 0, 0], "Tracer": {"speed": 3}, "Lid/Tracer": {"label": "cellar lid"}}},
        {"id": "door2", "template": "Door", "overrides": {"active": false}},
        {"id": "key", "name": "Key", "components": [{"type": "Tracer", "fields": {"target": {"ref": "door1/lid"}}}]}]})");
    LoadNow(0);

    SceneObject& cellar = *world.FindByName("Cellar door");
    Tracer& cellar_door = *cellar.GetComponent<Tracer>();
    EXPECT_EQ(cellar.GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(cellar_door.speed, 3.0f);
    // The override changed only the speed, so the label stays as the template has it.
    EXPECT_EQ(cellar_door.label, "door");
    SceneObject* cellar_lid = &cellar.GetTransform().Find("Lid")->Object();
    // Both instances contain an object with the template id "lid"; the reference must reach the
    // one under this door.
    EXPECT_EQ(cellar_door.target.Get(), cellar_lid);
    EXPECT_EQ(cellar_door.partner.Get(), &cellar_door);
    EXPECT_EQ(cellar_lid->GetComponent<Tracer>()->label, "cellar lid");
    EXPECT_EQ(Find<Tracer>("Key").target.Get(), cellar_lid);

    // The second instance is the template as written.
    SceneObject* plain = nullptr;
    // The first instance was renamed by its override, so only the second still has the template's
    // name.
    for (SceneObject* root : world.RootObjects())
        if (root->Name() == "Door") plain = root;
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->ActiveSelf());
    Tracer& plain_door = *plain->GetComponent<Tracer>();
    EXPECT_FLOAT_EQ(plain_door.speed, 2.0f);
    EXPECT_EQ(plain_door.target.Get(), &plain->GetTransform().Find("Lid")->Object());
    // Still the template's label: the first instance's override must not leak into the template or
    // the second instance.
    EXPECT_EQ(plain_door.target->GetComponent<Tracer>()->label, "lid");
    // Objects inside an instance are looked up by scene name and by the instance's id joined to
    // their template id.
    EXPECT_NE(Manager().Identity().Find("hall", "door2/lid"), nullptr);
}

}  // namespace
}  // namespace engine::testing
