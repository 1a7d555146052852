/*
 * Runs script steps against a small live world and checks both what they change and what they
 * report. Run plays a text under the name test.session and gives back an empty string on success
 * or the failure message, so a test compares that string and then may look at the objects. The
 * world holds Door with a Hinge, Other with a Child, and the inactive Hidden. Changes last from
 * one Run to the next within a test, so the order of cases can matter. ScriptFileSteps adds a data
 * folder and preferences for the steps that read them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/script/state_dump.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "script_world.h"

namespace app {
namespace {

using testing::Counter;
using testing::Gadget;
using testing::ScriptSteps;

TEST_F(ScriptSteps, SetsAndChecksFieldsOfObjectsAndComponents) {
    // Door stands at [0, 1, 2], so moving the hinge to local [1, 0, 0] puts it at [1, 1, 2] in the
    // world. A speed of 4.25 passes as 4.2 within 0.1, being 0.05 away, yet without a tolerance
    // the two differ.
    EXPECT_EQ(Run("check Door:Gadget.speed == 2.5\n"
                  "check :Gadget.label == \"gadget\"\n"  // the first active one is the door's
                  "check Door/Hinge:Gadget.label == \"hinge\"\n"
                  "check Door/Hinge.position == [0.5, 1, 2]\n"
                  "check Door.active == true\n"
                  "set Door:Gadget.speed = 4.25\n"
                  "check Door:Gadget.speed > 4\n"
                  "check Door:Gadget.speed == 4.2 within 0.1\n"
                  "check Door:Gadget.speed != 4.2\n"
                  "set Door.tag = \"Player\"\n"
                  "set Door.layer = 5\n"
                  "set Door:Gadget.partner = \"Other/Child\"\n"
                  "check Door:Gadget.partner == \"Other/Child\"\n"
                  "set Door/Hinge.local_position = [1, 0, 0]\n"
                  "check Door/Hinge.position == [1, 1, 2]\n"
                  "set Door/Hinge:Gadget.enabled = false\n"
                  "check Door/Hinge:Gadget.enabled == false\n"
                  "set Other.active = false\n"),
              "");
    EXPECT_FLOAT_EQ(DoorGadget().speed, 4.25f);
    EXPECT_EQ(door.Tag(), "Player");
    EXPECT_EQ(door.Layer(), 5);
    // The path in the script has become a reference to the object itself, the same one the
    // hierarchy gives here.
    EXPECT_EQ(DoorGadget().partner.Get(), &other.GetTransform().GetChild(0)->Object());
    EXPECT_FALSE(hinge.GetComponent<Gadget>()->Enabled());
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_EQ(world.GetTime().frame_count, 0u) << "steps that finish at once share the frame";
}

TEST_F(ScriptSteps, CallsReachTheNamedComponentOrEveryOneThatAnswers) {
    // UseTimes brings the door's Gadget to 3. A call on Door alone reaches each of its components
    // that has Use, so Gadget goes to 4 and Counter to 1, and the last line brings Counter to 2.
    // The hinge stays at 0, because a call on an object does not go down to its children.
    EXPECT_EQ(Run("call Door:Gadget UseTimes 3\n"
                  "call Door Use\n"
                  "call :Counter Use\n"),
              "");
    EXPECT_EQ(DoorGadget().uses, 4);
    EXPECT_EQ(door.GetComponent<Counter>()->uses, 2);
    EXPECT_EQ(hinge.GetComponent<Gadget>()->uses, 0);
}

TEST_F(ScriptSteps, FailuresNameTheLineTheStepAndBothValues) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The first two messages are given in full, with session name and line number; the others only
    // by their ending. Speed 2.5 fails against 2.6 within 0.05 because it is 0.1 away. A missing
    // object fails a check at once, but wait-until keeps trying until its timeout, so a script can
    // wait for an object that appears later.
    const Case cases[] = {
        {"check Door:Gadget.speed == 3", "test.session:1: check Door:Gadget.speed == 3: expected 3, found 2.5"},
        {"wait-frames 1\ncheck Door:Gadget.speed > 3",
         "test.session:2: check Door:Gadget.speed > 3: expected > 3, found 2.5"},
        {"check Door:Gadget.speed == 2.6 within 0.05", "expected 2.6, found 2.5"},
        {"check Hidden.tag == \"x\"", "expected \"x\", found \"Untagged\""},  // inactive, still found
        {"check Door/Nope.tag == \"x\"", "no object 'Door/Nope'"},
        {"check Other:Gadget.speed == 1", "'Other' has no Gadget"},
        {"check :Counter.uses == 1", "expected 1, found 0"},
        {"check :Gadget.label < 3", "cannot order \"gadget\" and 3 with <"},
        {"set Door:Gadget.speed = \"fast\"", "Door:Gadget.speed: expected float, found \"fast\""},
        {"set Door:Gadget.partner = \"Ghost\"", "Door:Gadget.partner: no object 'Ghost'"},
        {"set Door:Gadget.partner = \"Other:Gadget\"", "Door:Gadget.partner: 'Other' has no Gadget"},
        {"set Door.layer = 40", "layer takes an int in 0..31, found 40"},
        {"call Door:Gadget Jam", "Gadget.Jam threw: jammed"},
        {"call Other Use", "no component of 'Other' answers 'Use'"},
        {"expect-count Gadget == 3", "expected 3, found 2"},  // the hidden one does not count
        {"wait-until Door:Gadget.uses == 1 timeout 0.1", "timed out after 0.1 s: expected 1, found 0"},
        {"wait-until Late:Gadget.uses == 1 timeout 0.1", "timed out after 0.1 s: no object 'Late'"},
        {"check-scene 0", "this run has no scene manager"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.script);
        EXPECT_THAT(Run(bad.script), ::testing::EndsWith(bad.message));
    }
}

TEST_F(ScriptSteps, CapturesNestedKeysAndCallResults) {
    hidden.AddComponent<Counter>();
    // Keys after a field go into its value, counted from 0 in lists, so local_position.1 is the 1
    // in [0, 1, 2]. The capture keeps the value of that moment: $before stays 0 while uses goes to
    // 1. A captured object works like a written path, which is how $hinge can be set as partner.
    EXPECT_EQ(Run("check Hidden.active == false\n"
                  "check Hidden:Gadget.label == \"gadget\"\n"
                  "check Door:Transform.local_position.1 == 1\n"
                  "capture Door:Gadget.uses -> $before\n"
                  "call Door:Gadget Use\n"
                  "check Door:Gadget.uses > $before\n"
                  "call Door:Gadget Uses == 1\n"
                  "call Door:Gadget Partnered \"Other/Child\" == \"Other/Child\"\n"
                  "call Door:Gadget Partnered \"Door/Hinge:Gadget\" -> $hinge\n"
                  "set Door:Gadget.partner = $hinge\n"
                  "check Door:Gadget.partner == \"Door/Hinge\"\n"
                  "call Door:Gadget Jam expect-error \"jammed\"\n"
                  "set Door:Gadget.record.level = 4\n"
                  "check Door:Gadget.record == {\"level\": 4, \"names\": [\"a\"]}\n"
                  "check Door:Gadget.record.names.0 == \"a\"\n"),
              "");
    // Only the level was written; the check of the whole record in the script shows that names
    // kept its content.
    EXPECT_EQ(DoorGadget().record.level, 4);

    // The order counts. The script above left uses at 1, and the second case really calls Use
    // before it fails for want of an error, so the third finds 2.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"call Door:Gadget Jam expect-error \"stuck\"", "expected Gadget.Jam to throw \"stuck\", it threw \"jammed\""},
        {"call Door:Gadget Use expect-error \"jammed\"", "expected Gadget.Use to throw \"jammed\", it returned"},
        {"call Door:Gadget Uses == 5", "expected 5, found 2"},
        {"check Door:Gadget.record.rank == 1", "Door:Gadget.record has no 'rank' in {\"level\":4,\"names\":[\"a\"]}"},
        {"check Door:Gadget.record.names.3 == 1", "Door:Gadget.record.names has no '3' in [\"a\"]"},
        {"call Door:Gadget Partnered \"Ghost\"", "Gadget.Partnered: no object 'Ghost'"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.script);
        EXPECT_THAT(Run(bad.script), ::testing::EndsWith(bad.message));
    }
}

TEST_F(ScriptSteps, EngineStateIsReadOnly) {
    // Set directly on the world, because the parser refuses a set step on :engine.time_scale.
    world.GetTime().time_scale = 0.5f;
    EXPECT_EQ(Run("check :engine.time_scale == 0.5\n"
                  "check :engine.resolution == [1280, 720]\n"
                  "check :engine.screen_filters == []\n"),
              "");
    // The name is a known one, so the line parses and fails only when it runs.
    EXPECT_THAT(Run("check :engine.mixer_snapshot == \"Normal\""), ::testing::EndsWith("this run has no audio service"));
}

TEST_F(ScriptSteps, WaitsCountGameTimeAndFrames) {
    // At 60 frames a second, 0.5 s takes 30 frames. A wait of 0 still lets one frame pass, whereas
    // wait-frames 0 and a condition that already holds take none.
    const struct {
        const char* script;
        uint64_t frames;
    } cases[] = {
        {"wait 0.5", 30},
        {"wait 0", 1},
        {"wait-frames 3", 3},
        {"wait-frames 0", 0},
        {"wait-until Door:Gadget.frames >= 10", 10},
        {"wait-until Door:Gadget.uses == 0", 0},
    };
    for (const auto& wait : cases) {
        SCOPED_TRACE(wait.script);
        // Taken as a difference below, since the frame count goes on from case to case.
        const uint64_t start = world.GetTime().frame_count;
        EXPECT_EQ(Run(wait.script), "");
        EXPECT_EQ(world.GetTime().frame_count - start, wait.frames);
        // Without this reset the frames of the earlier waits, 30 from the first alone, would meet
        // the condition >= 10 at once and that case would count no frames.
        DoorGadget().frames = 0;
    }
}

TEST_F(ScriptSteps, WaitUntilTimesOutInUnscaledTimeWhilePaused) {
    // Game time stands still at a scale of 0, so a timeout measured in it would never end. One
    // unscaled second at 60 frames a second gives the 60 frames checked below.
    world.GetTime().time_scale = 0.0f;
    EXPECT_THAT(Run("wait-until Door:Gadget.uses == 1 timeout 1"), ::testing::HasSubstr("timed out after 1 s"));
    EXPECT_EQ(world.GetTime().frame_count, 60u);
}

TEST_F(ScriptSteps, LogChecksSeeLinesSinceTheStartOrTheLastClear) {
    // Logged before the first Run and still seen by it: lines are collected across scripts until a
    // clear-log.
    engine::Log::Warning("Door jammed");
    EXPECT_EQ(Run("check-log warning \"Door jammed\"\ncheck-log \"Door jammed\""), "");
    // The one line counted in the message is the warning. It has the right text but the wrong
    // level for this check.
    EXPECT_THAT(Run("check-log error \"Door jammed\""),
                ::testing::EndsWith("expected error line \"Door jammed\", found none among 1 lines since the start "
                                    "or the last clear-log"));
    EXPECT_THAT(Run("check-log warning \"Door\""), ::testing::HasSubstr("found none"));  // whole lines only
    EXPECT_THAT(Run("clear-log\ncheck-log \"Door jammed\""), ::testing::HasSubstr("test.session:2:"));

    engine::Log::Error("Door 7 jammed at /tmp/x");
    // With matching, the pattern may be found anywhere in a line, as the check further down shows
    // with a piece from the middle. No warning is left to find here, since the clear-log above
    // removed it.
    EXPECT_EQ(Run("check-log error matching \"^Door [0-9]+ jammed\"\n"
                  "check-no-log warning matching \"Door\"\n"
                  "check-no-log \"Door 7\"\n"),  // whole lines only
              "");
    EXPECT_THAT(Run("check-no-log matching \"jam+ed at\""),
                ::testing::EndsWith("expected no line matching \"jam+ed at\", found \"Door 7 jammed at /tmp/x\""));
}

// Gives each test a fresh data folder with a text file and a JSON file, and sets one preference of
// each type.
class ScriptFileSteps : public ScriptSteps {
protected:
    ScriptFileSteps() {
        // The process id keeps test programs that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kestro-app-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left, so that files expected to be
        // missing are.
        std::filesystem::remove_all(folder);
        // Has to come before the writes: Join places both files under the folder set here.
        engine::DataFolder::SetOverride(folder);
        engine::WriteTextFileAtomic(engine::DataFolder::Join("notes.txt"), "hello\n");
        engine::WriteTextFileAtomic(engine::DataFolder::Join("save.json"), R"({"slots": [{"name": "a", "hp": 7.5}]})");
        engine::Preferences::Instance().SetInt("volume", 3);
        engine::Preferences::Instance().SetFloat("brightness", 0.25f);
        engine::Preferences::Instance().SetString("lang", "en");
    }
    // The override holds for the whole process, so it must be lifted, or later tests would go on
    // using a folder that no longer exists.
    ~ScriptFileSteps() override {
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(ScriptFileSteps, ChecksFilesJsonAndPreferences) {
    // JSON objects are compared by key, so hp before name still equals the file's order of name
    // before hp. The dump step writes into the same data folder, where the two checks after it
    // read the file back.
    EXPECT_EQ(Run("check-file notes.txt exists\n"
                  "check-file other.txt missing\n"
                  "check-file notes.txt == \"hello\\n\"\n"
                  "check-json save.json /slots/0/name == \"a\"\n"
                  "check-json save.json /slots/0/hp > 7\n"
                  "check-json save.json /slots/0 == {\"hp\": 7.5, \"name\": \"a\"}\n"
                  "check-pref int volume == 3\n"
                  "check-pref float brightness == 0.25\n"
                  "check-pref string lang == \"en\"\n"
                  "check-pref lang exists\n"
                  "check-pref speed missing\n"
                  "dump state.json\n"
                  "check-json state.json /objects/0/path == \"Door\"\n"
                  "check-json state.json /objects/1/path == \"Door/Hinge\"\n"),
              "");
}

TEST_F(ScriptFileSteps, FileFailuresSayWhatWasFound) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"check-file other.txt exists", "other.txt is missing"},
        {"check-file notes.txt missing", "notes.txt exists"},
        {"check-file notes.txt == \"bye\"", "expected \"bye\", found \"hello\\n\""},
        {"check-file other.txt == \"bye\"", "expected \"bye\", found no file other.txt"},
        {"check-json save.json /slots/1 == 1", "save.json has no /slots/1"},
        {"check-json notes.txt /a == 1", "notes.txt is not JSON"},
        {"check-json other.json /a == 1", "no file other.json"},
        {"check-pref int volume == 4", "expected 4, found 3"},
        {"check-pref int speed == 1", "expected 1, found no preference speed"},
        {"check-pref lang missing", "preference lang exists"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.script);
        // Run puts the session name, the line and the step in front, which the cases leave out.
        EXPECT_THAT(Run(bad.script), ::testing::EndsWith(bad.message));
    }
}

TEST_F(ScriptSteps, StateDumpListsObjectsInHierarchyOrderWithReferencesAsPaths) {
    // Set in code here, and expected in the dump as the path of that object.
    DoorGadget().partner = &other;
    const engine::Json state = DumpWorldState(world);
    std::vector<std::string> paths;
    for (const auto& object : state["objects"]) paths.push_back(object["path"].get<std::string>());
    // A parent comes right before its children, and the inactive Hidden is listed too.
    EXPECT_EQ(paths, (std::vector<std::string>{"Door", "Door/Hinge", "Other", "Other/Child", "Hidden"}));

    const engine::Json& door_entry = state["objects"][0];
    EXPECT_EQ(door_entry["tag"], "Untagged");
    EXPECT_EQ(door_entry["position"], engine::Json::parse("[0.0, 1.0, 2.0]"));
    // The position in the list is checked as well: Gadget is the second component of the door.
    EXPECT_EQ(door_entry["components"][1]["type"], "Gadget");
    EXPECT_EQ(door_entry["components"][1]["fields"]["partner"], "Other");
    EXPECT_EQ(door_entry["components"][1]["fields"]["speed"], 2.5);
    EXPECT_EQ(state["objects"][4]["active"], false);
    // No script has run in this test, so the world is still at its first frame count.
    EXPECT_EQ(state["frame"], 0);
}

}  // namespace
}  // namespace app
