/*
 * Tests animation data from two sides: which events a stretch of play time crosses, and how
 * controllers and clips are read from JSON. The timing test works on a list in memory, and the
 * refusal test hands bad text straight to the parsers. The asset test writes real files and loads
 * them through the registry, which is shared by the whole process and so has to be cleared after
 * each test.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/asset_registry.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// Span times run on past the clip's end. From 0.2 to 2.7 on a one-second loop the play head passes
// the seam twice, firing 1 and then 0 each time, and stops just short of the third 0.75. Played
// backwards, the seam fires 0 before 1.
TEST(AnimationEventTimingTest, EventsFireOncePerPassInTheOrderThePlayHeadMeetsThem) {
    // The flag at the end of a span says whether an event exactly at its start fires. One exactly
    // at its end does, so a step ending at 1.0 fires both 1 and 0, and the next step must leave
    // the flag false or they would fire twice.
    struct Case {
        const char* what;
        WrapMode wrap;
        PlayedSpan span;
        std::string expected;  // events are named by their time in a 1 s clip
    } cases[] = {
        {"several loops in one step", WrapMode::Loop, {0.2, 2.7, false}, "0.25 0.75 1 0 0.25 0.75 1 0 0.25 "},
        {"a clip start fires on entry", WrapMode::Loop, {0.0, 0.3, true}, "0 0.25 "},
        {"and not again on the next step", WrapMode::Loop, {0.3, 1.0, false}, "0.75 1 0 "},
        {"a clip that plays once fires only on its first pass", WrapMode::Once, {0.9, 2.5, false}, "1 "},
        {"backwards", WrapMode::Once, {1.0, 0.0, true}, "1 0.75 0.25 0 "},
        {"backwards over a loop", WrapMode::Loop, {1.1, 0.5, false}, "0 1 0.75 "},
        {"ping-pong meets each event going and coming", WrapMode::PingPong, {0.0, 2.0, false},
         "0.25 0.75 1 0.75 0.25 0 "},
        {"an empty step fires nothing", WrapMode::Loop, {0.25, 0.25, false}, ""},
    };
    std::vector<AnimationEvent> events;
    // 0 and 1 sit on the seam of the loop, where a double or a missed firing would show. Ping-pong
    // meets 1 once, at the turn.
    for (const char* time : {"0", "0.25", "0.75", "1"}) events.push_back({std::stof(time), time, {}});
    for (const Case& c : cases) {
        std::string fired;
        // A space follows every name, which is why the expected strings end in one.
        for (const AnimationEvent* event : CrossedEvents(events, 1.0f, c.wrap, c.span)) fired += event->method + " ";
        EXPECT_EQ(fired, c.expected) << c.what;
    }
}

// The whole message is compared, so its wording and the path to the key are both fixed by this
// test. Paths use zero-based indexes, as in states[0].events[0].time. That case gives no clip
// length, so its event at 2 s is measured against the default of one second.
TEST(AnimationDataTest, BadDataIsRefusedNamingTheKey) {
    struct Case {
        const char* json;
        const char* error;
    } controllers[] = {
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"states": [{"name": "A", "length": 0}]})", "states[0].length: must be above 0 seconds"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states: two states are named 'A'"},
        {R"({"states": [{"length": 1}]})", "states[0].name: is missing"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "method": "Go"}]}]})",
         "states[0].events[0].time: must lie within the clip (0..1 seconds)"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "method": "Go", "arg": [1]}]}]})",
         "states[0].events[0].arg: expected a bool, number or string argument, found [1]"},
        {R"({"parameters": [{"name": "P", "type": "string"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown value 'string' (expected one of int, float, bool, trigger)"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
         "parameters[0].default: expected a whole number"},
        {R"({"states": [{"name": "A"}], "default_state": "B"})", "default_state: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "has_exit_time": true}]})",
         "transitions[0].to: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
             "conditions": [{"parameter": "X", "mode": "if"}]}]})",
         "transitions[0].conditions[0].parameter: no parameter named 'X'"},
        {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "T", "mode": "greater",
             "threshold": 1}]}]})",
         "transitions[0].conditions[0].mode: 'greater' does not fit parameter 'T'"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
             "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "N", "mode": "equals"}]}]})",
         "transitions[0].conditions[0].threshold: is missing"},
    };
    for (const Case& c : controllers) {
        try {
            AnimatorController::FromJson(Json::parse(c.json));
            // Records the failure without leaving the loop, so one wrongly accepted input does not
            // hide the cases after it.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const AnimationDataError& error) {
            // Only AnimationDataError is caught; an exception of another type leaves the loop and
            // fails the test.
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
    // A clip is the root of its own JSON, so its messages start at the key itself with no
    // states[...] in front.
    Case clips[] = {
        {R"({"wrap": "loop"})", "length: is missing"},
        {R"({"length": 1, "wrap": "bounce"})",
         "wrap: unknown value 'bounce' (expected one of default, once, loop, pingpong, clamp)"},
    };
    for (const Case& c : clips) {
        try {
            AnimationClip::FromJson(Json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const AnimationDataError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

// Gives each test a content folder of its own on disk and removes it afterwards, along with
// whatever the registry has loaded from it.
class AnimationAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("kestro_animation_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "anim");
    }
    void TearDown() override {
        // The registry outlives the test, so without this the next one could be handed assets from
        // a folder that is gone.
        AssetRegistry::Instance().Clear();
        std::filesystem::remove_all(root_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything loads it.
    void Write(const char* file, const char* text) { std::ofstream(root_ / "anim" / file) << text; }

    std::filesystem::path root_;
};

TEST_F(AnimationAssetTest, DataAssetsLoadByTypeAndFaultsNameTheFile) {
    Write("door.json", R"({"type": "AnimatorController", "parameters": [{"name": "Open", "type": "bool"}],
        "states": [{"name": "Shut", "length": 0.5}, {"name": "Wide", "loop": true, "speed": -1,
                    "events": [{"time": 0.5, "method": "Creak", "arg": "low"}]}],
        "default_state": "Wide",
        "transitions": [{"from": "Shut", "to": "Wide", "conditions": [{"parameter": "Open", "mode": "if"}],
                         "duration": 0.25}]})");
    Write("swing.json", R"({"type": "AnimationClip", "length": 2, "wrap": "pingpong",
        "events": [{"time": 1.5, "method": "Tick"}]})");
    Write("broken.json", R"({"type": "AnimatorController", "states": [{"name": "A", "speed": "fast"}]})");
    // Set after all three files are written. The broken one lies beside the good ones and must not
    // keep them from loading.
    AssetRegistry::Instance().SetContentRoot(root_);

    // Assets are asked for by bare file name, without the anim folder or the extension.
    auto door = AssetRegistry::Instance().Get<AnimatorController>("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Name(), "door");
    ASSERT_EQ(door->States().size(), 2u);
    // "Wide" is the second state in the file, so finding it here shows that default_state was
    // looked up by name and not left at the first entry.
    const AnimatorState& wide = door->States()[door->DefaultState()];
    EXPECT_EQ(wide.name, "Wide");
    // The file gives this state no length, so the 1 is the default. The speed of -1 is accepted as
    // it stands.
    EXPECT_FLOAT_EQ(wide.length, 1.0f);
    EXPECT_FLOAT_EQ(wide.speed, -1.0f);
    EXPECT_TRUE(wide.loop);
    ASSERT_EQ(wide.events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(wide.events[0].arg), "low");
    ASSERT_EQ(door->Transitions().size(), 1u);
    EXPECT_FLOAT_EQ(door->Transitions()[0].duration, 0.25f);

    auto swing = AssetRegistry::Instance().Get<AnimationClip>("swing");
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->length, 2.0f);
    EXPECT_EQ(swing->wrap_mode, WrapMode::PingPong);
    // The event has no arg in the file, and that is kept as an empty alternative, distinct from an
    // empty string or a zero.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(swing->events.at(0).arg));

    try {
        AssetRegistry::Instance().Find("broken");
        ADD_FAILURE() << "broken data loaded";
    } catch (const AssetError& error) {
        // Through the registry the fault arrives as an AssetError with the file name ahead of the
        // key path. Only a part is matched, which leaves room for other text around it.
        EXPECT_THAT(error.what(), HasSubstr("broken.json: states[0].speed: expected a number, found \"fast\""));
    }
}

}  // namespace
}  // namespace engine::testing
