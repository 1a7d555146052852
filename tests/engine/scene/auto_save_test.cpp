/*
 * Checks that auto-save writes saved component fields to one JSON file, keyed by scene, object and
 * component, and puts them back while a scene loads. The fixture writes two scenes, level at build
 * index 0 and menu at index 1. Tests change live objects, call SaveNow, then read the file or load
 * again. Because restoring is part of loading, a save file written by hand has to be in place
 * before LoadNow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/persistence/json_record.h"
#include "scene_fixture.h"

namespace engine::testing {
namespace {

class AutoSaveTest : public SceneTest {
protected:
    AutoSaveTest() {
        // The order here gives the indexes passed to LoadNow. In the scenes below ids and names
        // differ in case, so finding key "a" in a save proves that the id was used, not the name.
        WriteBuildList({"level", "menu"});
        WriteContent("scenes/level.json", R"({"objects": [
            {"id": "a", "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "count": 1, "target": {"ref": "c"}}}]},
            {"id": "b", "name": "B", "components": [{"type": "Transform", "saved": ["position", "local_scale"]}, {"type": "Tracer"}]},
            {"id": "c", "name": "C", "components": [{"type": "Tracer"}]},
            {"id": "d", "name": "D", "components": [{"type": "Tracer"}]},
            {"id": "keeper", "name": "Keeper", "components": [{"type": "Tracer"}]}]})");
        WriteContent("scenes/menu.json",
                     R"({"objects": [{"id": "m", "name": "M", "components": [{"type": "Tracer"}]}]})");
    }
    // Reads the file anew on each call, so a result taken before a later save is out of date.
    Json SavedScenes() const { return ParseJson(ReadFile(SaveFile()))["scenes"]; }
    AutoSave& Save() { return Manager().GetAutoSave(); }
};

TEST_F(AutoSaveTest, RoundTripRestoresSavedFieldsByStableIdAndEmptiesDestroyedReferences) {
    LoadNow(0);
    Find<Tracer>("A").count = 5;
    Find<Tracer>("A").speed = 9.0f;  // not saved
    Find<Tracer>("D").target = world.FindByName("B");
    world.FindByName("B")->GetTransform().SetPosition(Vector3(5, 6, 7));
    Destroy(world.FindByName("C"));  // A's target
    world.Step(0.1f);
    ASSERT_TRUE(Save().SaveNow());
    // The whole entry is compared, so unsaved fields such as speed must be absent, and the
    // reference to the destroyed object must be written as null.
    EXPECT_EQ(SavedScenes()["level"]["a"], Json::parse(R"({"Tracer": {"count": 5, "target": null}})"));

    // Going through the other scene replaces the live objects, so the values checked below come
    // from the save file.
    LoadNow(1);
    LoadNow(0);
    Tracer& a = Find<Tracer>("A");
    EXPECT_EQ(a.count, 5);
    // Neither the save nor the scene file gives A a speed, so it is back at the default.
    EXPECT_FLOAT_EQ(a.speed, 1.0f);
    EXPECT_NE(world.FindByName("C"), nullptr);  // back from the scene file,
    EXPECT_FALSE(a.target);                     // but gone when the save was made
    EXPECT_EQ(Find<Tracer>("D").target.Get(), world.FindByName("B"));
    EXPECT_EQ(world.FindByName("B")->GetTransform().Position(), Vector3(5, 6, 7));
}

// Players' files written when engine keys were camelCase still restore, and are written anew.
TEST_F(AutoSaveTest, AKeyOfTheOldDialectStillRestores) {
    WriteSaveFile(R"({"format": 1, "scenes": {"level": {"b": {"Transform": {"localScale": [2, 3, 4]}}}}})");
    LoadNow(0);
    // The scene file sets no scale for B, so (2, 3, 4) can only come from the save.
    EXPECT_EQ(world.FindByName("B")->GetTransform().LocalScale(), Vector3(2, 3, 4));
    ASSERT_TRUE(Save().SaveNow());
    EXPECT_EQ(SavedScenes()["level"]["b"]["Transform"]["local_scale"], Json::parse("[2, 3, 4]"));
}

TEST_F(AutoSaveTest, SavingRewritesTheCurrentSceneAndKeepsOtherScenesEntries) {
    // "other" is not in the build list, and its entry must pass through saves unchanged. "gone"
    // matches no object in level, so saving that scene drops it.
    WriteSaveFile(R"({"format": 1, "scenes": {"other": {"x": {"Tracer": {"count": 4}}},
                                              "level": {"gone": {"Tracer": {"count": 2}}}}})");
    LoadNow(0);
    SceneObject& keeper = *world.FindByName("Keeper");
    world.KeepAcrossLoads(keeper);
    keeper.GetComponent<Tracer>()->count = 3;
    Find<Tracer>("A").count = 6;
    // Made at run time: keyed by their path of names.
    world.CreateObject("Spark", &world.FindByName("A")->GetTransform()).AddComponent<Tracer>().count = 2;
    world.CreateObject("Loose").AddComponent<Tracer>().count = 1;
    ASSERT_TRUE(Save().SaveNow());
    Json scenes = SavedScenes();
    // A child made at run time is keyed by its parent's id and its own name, a root just by its
    // name.
    EXPECT_EQ(scenes["level"]["a/Spark"]["Tracer"]["count"], 2);
    EXPECT_EQ(scenes["level"]["Loose"]["Tracer"]["count"], 1);
    EXPECT_EQ(scenes["other"], Json::parse(R"({"x": {"Tracer": {"count": 4}}})"));
    EXPECT_FALSE(scenes["level"].contains("gone"));
    EXPECT_EQ(scenes["level"]["a"]["Tracer"]["count"], 6);
    EXPECT_EQ(scenes["level"]["keeper"]["Tracer"]["count"], 3);

    // In another scene the kept object still saves under the scene that loaded it.
    LoadNow(1);
    keeper.GetComponent<Tracer>()->count = 8;
    ASSERT_TRUE(Save().SaveNow());
    scenes = SavedScenes();
    EXPECT_EQ(scenes["other"], Json::parse(R"({"x": {"Tracer": {"count": 4}}})"));
    // A is no longer loaded, yet its entry stays, while the keeper's entry in the same scene is
    // updated. Entries of a scene that is not current must be merged, not rewritten as a whole.
    EXPECT_EQ(scenes["level"]["a"]["Tracer"]["count"], 6);
    EXPECT_EQ(scenes["level"]["keeper"]["Tracer"]["count"], 8);
    EXPECT_TRUE(scenes["menu"].contains("m"));
}

// A save writes over the entries of the one before; the bytes must be those of a save made afresh.
TEST_F(AutoSaveTest, ASaveOverAnEarlierOneWritesWhatAFreshSaveWould) {
    // Saves over the existing file, removes it and saves the unchanged world again; entry order
    // and leftovers then show up as differing bytes. A failed ASSERT_TRUE leaves only this lambda,
    // not the test.
    const auto save_over_and_afresh = [&] {
        world.Step(0.1f);
        ASSERT_TRUE(Save().SaveNow());
        const std::string over_earlier = ReadFile(SaveFile());
        std::filesystem::remove(SaveFile());
        ASSERT_TRUE(Save().SaveNow());
        EXPECT_EQ(ReadFile(SaveFile()), over_earlier);
    };
    LoadNow(0);
    // Lays down the earlier entries that the following saves write over.
    ASSERT_TRUE(Save().SaveNow());
    Find<Tracer>("A").count = 7;
    Destroy(world.FindByName("Keeper"));                      // the last entry leaves
    world.FindByName("D")->AddComponent<Tracer>().count = 4;  // a component joins
    save_over_and_afresh();
    // D now has two Tracers; the second one carries its index in the key.
    EXPECT_EQ(SavedScenes()["level"]["d"]["Tracer[1]"]["count"], 4);
    EXPECT_FALSE(SavedScenes()["level"].contains("keeper"));

    Destroy(world.FindByName("C"));                                                              // one in the middle leaves
    world.CreateObject("Spark", &world.FindByName("A")->GetTransform()).AddComponent<Tracer>();  // one comes between
    world.FindByName("B")->GetTransform().SetPosition(Vector3(1, 2, 3));
    save_over_and_afresh();
    EXPECT_FALSE(SavedScenes()["level"].contains("c"));
    EXPECT_TRUE(SavedScenes()["level"].contains("a/Spark"));
}

TEST_F(AutoSaveTest, ADamagedFileIsSetAsideAndTheSceneKeepsItsOwnValues) {
    // In turn: text cut off, a number too large for a double, nesting past the limit, a number
    // that fits a double but not a 32-bit float, and an entry of the wrong kind. The fourth lies
    // in a scene that is not being loaded, so the whole file is checked, not just the current
    // scene's part.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {R"({"format": 1, "scenes": [)", "not valid JSON: "},
        {R"({"format": 1, "scenes": {"level": {"a": {"Tracer": {"count": 1e400}}}}})", "not valid JSON: "},
        {R"({"format": 1, "scenes": )" + std::string(100'000, '['), "not valid JSON: nested deeper than 256 levels"},
        {R"({"format": 1, "scenes": {"other": {"x": {"Tracer": {"count": 3.5e38}}}}})",
         "cannot be written back: cannot write a value beyond the 32-bit float range at scenes.other.x.Tracer.count"},
        {R"({"format": 1, "scenes": {"level": {"a": 5}}})", R"(object "a" of scene "level" is not an object)"},
    };
    for (const auto& damaged : cases) {
        // Cut to 80 characters to keep the 100,000 brackets out of the test output.
        SCOPED_TRACE(damaged.text.substr(0, 80));
        WriteSaveFile(damaged.text);
        // Made before loading so it catches the warning, and anew on each pass so an earlier
        // warning cannot satisfy the check.
        LogCapture log;
        LoadNow(0);
        // A later damaged file does not replace one kept aside before it.
        const long index = &damaged - cases;
        // Files set aside pile up over the passes: the first becomes .damaged, the second
        // .damaged.1 and the fifth .damaged.4.
        const std::string aside = SaveFile().string() + ".damaged" + (index == 0 ? "" : "." + std::to_string(index));
        EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning,
                                       "Auto-save file " + SaveFile().string() + " is damaged (" + damaged.reason));
        EXPECT_EQ(ReadFile(aside), damaged.text);
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));
        EXPECT_EQ(Find<Tracer>("A").count, 1);
    }
}

TEST_F(AutoSaveTest, QuitSavesOnlyWhenAskedAndDeleteRemovesTheFile) {
    LoadNow(0);
    ASSERT_TRUE(Save().SaveNow());
    const std::string before = ReadFile(SaveFile());
    Find<Tracer>("A").count = 9;
    Manager().Quit();
    EXPECT_TRUE(Manager().QuitRequested());
    // Saving on quit is off unless asked for, so the changed count of 9 must not reach the file.
    EXPECT_EQ(ReadFile(SaveFile()), before);

    Save().save_on_quit = true;
    Manager().Quit();
    EXPECT_EQ(SavedScenes()["level"]["a"]["Tracer"]["count"], 9);

    Save().Delete();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    LoadNow(0);
    // The count is the scene file's 1 again, so no saved value outlives the deleted file.
    EXPECT_EQ(Find<Tracer>("A").count, 1);
}

}  // namespace
}  // namespace engine::testing
