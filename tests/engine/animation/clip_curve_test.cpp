/*
 * Checks that curves in animation clips move what they name: transforms, component fields and the
 * enabled flag. Clips are parsed from JSON, bound to objects by a path below the animated object,
 * then sampled as the world is stepped. Both the Animation and the Animator component are covered,
 * each blending two poses by weight. Bad data is caught at two points: a curve that makes no sense
 * by itself throws while loading, and one whose target is absent from the scene is logged when the
 * clip plays.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_service.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "event_recorder.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// The name is set after parsing because the JSON in these tests carries none; binding errors quote
// it. FromJson throws AnimationDataError on a bad curve.
std::shared_ptr<AnimationClip> ClipFrom(const char* name, const char* json) {
    auto clip = AnimationClip::FromJson(Json::parse(json));
    clip->SetName(name);
    return clip;
}

// Rotation about y in degrees, the axis on which the hinge clips turn.
float Yaw(const Transform& transform) { return transform.LocalEulerAngles().y; }

TEST(KeyframeCurveTest, TangentsShapeTheCurveBetweenKeys) {
    auto curve = [](CurveTangent tangent) {
        // One number per key, rising from 0 to 10 and falling back to 0, so the middle key is a
        // peak. All three keys get the same tangent.
        return KeyframeCurve({{0.0f, {0.0f}, tangent}, {1.0f, {10.0f}, tangent}, {2.0f, {0.0f}, tangent}}, 1);
    };
    // Times outside the keys hold the nearest key's value. At 1.1 the smooth curve is a tenth into
    // the fall: with flat ends the eased part is 3 * 0.01 - 2 * 0.001 = 0.028, and 10 * (1 -
    // 0.028) = 9.72, where a straight line would give 9.
    struct Case {
        const char* what;
        CurveTangent tangent;
        float time;
        float expected;
    } cases[] = {
        {"constant holds the key", CurveTangent::Constant, 0.9f, 0.0f},
        {"constant reaches the next key on it", CurveTangent::Constant, 1.0f, 10.0f},
        {"linear", CurveTangent::Linear, 0.25f, 2.5f},
        {"smooth eases out of a first key", CurveTangent::Smooth, 0.5f, 5.0f},
        {"smooth is flat at a peak", CurveTangent::Smooth, 1.1f, 9.72f},
        {"before the first key", CurveTangent::Linear, -1.0f, 0.0f},
        {"after the last key", CurveTangent::Smooth, 3.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(curve(c.tangent).Sample(c.time)[0], c.expected, 1e-4f) << c.what;
    // Eased, not straight: a quarter of the way in lies below a quarter of the rise.
    EXPECT_LT(curve(CurveTangent::Smooth).Sample(0.25f)[0], 2.5f);
}

// The hinge is a child of the object that holds the Animation, so curves reach it with the path
// "Hinge". The object must be declared before the hinge, whose parent it is.
struct Door {
    World world;
    AnimationService& animation_service = world.AddService(std::make_unique<AnimationService>(world));
    SceneObject& object = world.CreateObject("door");
    Transform& hinge = world.CreateObject("Hinge", &object.GetTransform()).GetTransform();
    Animation& animation = object.AddComponent<Animation>();

    void Steps(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

TEST(ClipCurveTest, ADoorClipTurnsItsChildNinetyDegreesOverASecondAndStaysOpen) {
    Door door;
    door.animation.AddClip(ClipFrom("open", R"({"length": 1, "curves": [{"path": "Hinge", "transform": "rotation",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]})"), "open");
    door.animation.Play("open");
    // Half of the second gives half of the turn, whichever way the curve eases, since the midpoint
    // is the same.
    door.Steps(2);
    EXPECT_NEAR(Yaw(door.hinge), 45.0f, 1e-3f);
    // The clip reaches its end and stops in this step, but the pose at the end is written first;
    // the hinge must not jump back to the start.
    door.Steps(2);
    EXPECT_FALSE(door.animation.IsPlaying());
    EXPECT_NEAR(Yaw(door.hinge), 90.0f, 1e-3f);
    door.Steps(2);  // a stopped clip leaves its end pose alone
    EXPECT_NEAR(Yaw(door.hinge), 90.0f, 1e-3f);

    AnimationState& open = *door.animation.State("open");
    open.speed = -1.0f;  // closing: backwards from the open end
    door.animation.Play("open");
    // The keys name no tangent, so the angle a quarter of the way back depends on the default
    // shape. Only the direction is checked here.
    door.Steps(1);
    EXPECT_LT(Yaw(door.hinge), 90.0f);
    // Four steps in total take the clip from 1 s back to 0.
    door.Steps(3);
    EXPECT_NEAR(Yaw(door.hinge), 0.0f, 1e-3f);
}

TEST(ClipCurveTest, ACrossFadeBlendsTheTwoClipsByWeightAtItsMidpoint) {
    Door door;
    // Each curve has a single key, so both clips hold a fixed pose and the blended result depends
    // on the weights alone. A curve without a path moves the animated object itself.
    const char* shut = R"({"length": 1, "wrap": "loop", "curves": [
        {"transform": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
        {"path": "Hinge", "transform": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})";
    const char* wide = R"({"length": 1, "wrap": "loop", "curves": [
        {"transform": "position", "keys": [{"time": 0, "value": [10, 2, 0]}]},
        {"path": "Hinge", "transform": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]})";
    door.animation.AddClip(ClipFrom("shut", shut), "shut");
    door.animation.AddClip(ClipFrom("wide", wide), "wide");
    door.animation.Play("shut");
    door.Steps(1);
    door.animation.CrossFade("wide", 1.0f);
    // Half of the 1 s fade: x = 0 * 0.5 + 10 * 0.5 = 5, y = 1 and the yaw is 45.
    door.Steps(2);
    EXPECT_FLOAT_EQ(door.animation.State("wide")->Weight(), 0.5f);
    EXPECT_NEAR(door.object.GetTransform().LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(door.object.GetTransform().LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(Yaw(door.hinge), 45.0f, 1e-3f);
    // The fade is over and the first clip no longer pulls on the pose, which is now exactly that
    // of the second.
    door.Steps(2);
    EXPECT_NEAR(door.object.GetTransform().LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(Yaw(door.hinge), 90.0f, 1e-3f);
}

TEST(ClipCurveTest, AnImageAlphaCurveFadesItWithoutTouchingItsColour) {
    World world;
    world.AddService(std::make_unique<AnimationService>(world));
    SceneObject& page = world.CreateObject("page");
    Image& icon = world.CreateObject("Icon", &page.GetTransform()).AddComponent<Image>();
    // Three different channel values, so a write to the wrong channel would show. The curve names
    // "color.a", one element of the field.
    icon.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Animation& animation = page.AddComponent<Animation>();
    animation.AddClip(ClipFrom("fade", R"({"length": 1, "curves": [{"path": "Icon", "component": "Image",
        "field": "color.a", "keys": [{"time": 0, "value": 1, "tangent": "linear"}, {"time": 1, "value": 0}]}]})"),
                      "fade");
    animation.Play("fade");
    // The linear tangent on the first key makes the fall straight: 1 - 0.25 = 0.75.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(icon.color.a, 0.75f);
    EXPECT_FLOAT_EQ(icon.color.r, 0.2f);
    // This step runs past the end, to 1.25 s. The alpha must land on the last key's 0 and not
    // beyond it.
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(icon.color.a, 0.0f);
    EXPECT_FLOAT_EQ(icon.color.b, 0.6f);
}

TEST(ClipCurveTest, AnAnimatorBlendsItsStatesThroughATransitionAndSwitchesFields) {
    World world;
    world.AddService(std::make_unique<AnimationService>(world));
    SceneObject& object = world.CreateObject("crate");
    EventRecorder& recorder = object.AddComponent<EventRecorder>();
    Animator& animator = object.AddComponent<Animator>();
    // Down and Up hold y at 0 and 4, so the height shows the blend weight directly. Up also
    // switches off the recorder through its "enabled" field at 1 s.
    animator.controller = AnimatorController::FromJson(Json::parse(R"({
      "parameters": [{"name": "Lift", "type": "trigger"}],
      "states": [{"name": "Down", "loop": true,
                  "curves": [{"transform": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
                 {"name": "Up", "length": 2,
                  "events": [{"time": 0, "method": "Step"}],
                  "curves": [{"transform": "position", "keys": [{"time": 0, "value": [0, 4, 0]}]},
                             {"component": "EventRecorder", "field": "enabled",
                              "keys": [{"time": 0, "value": true}, {"time": 1, "value": false}]}]}],
      "transitions": [{"from": "Down", "to": "Up", "duration": 1,
                       "conditions": [{"parameter": "Lift", "mode": "if"}]}]})"));
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 0.0f);
    animator.SetTrigger("Lift");
    world.Step(0.25f);  // the transition starts here
    // Halfway through the 1 s blend: y = 4 * 0.5 = 2. Up is at 0.5 s, before its second key, so
    // the recorder is still enabled.
    world.Step(0.5f);
    ASSERT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(object.GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_TRUE(recorder.Enabled());
    // Both the blend and Up's own time reach 1 s here, which ends the transition and meets the
    // false key in the same step.
    world.Step(0.5f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(object.GetTransform().LocalPosition().y, 4.0f, 1e-4f);
    EXPECT_FALSE(recorder.Enabled());  // a bool key holds until the next one
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Step"});  // events fire as before
}

TEST(ClipCurveTest, BadCurvesAreRefusedAtLoadNamingTheKey) {
    // Each row is a curve and part of the expected message, which gives the path to the offending
    // key. The row with both a transform and a component also has no keys, so the check on the
    // target must come before the one on keys.
    struct Case {
        const char* curve;
        const char* error;
    } cases[] = {
        {R"({"component": "Image", "field": "alpha", "keys": [{"time": 0, "value": 1}]})",
         "curves[0].field: Image has no field 'alpha'"},
        {R"({"component": "Imag", "field": "color", "keys": [{"time": 0, "value": 1}]})",
         "curves[0].component: no component type 'Imag'"},
        {R"({"component": "Image", "field": "fill_method", "keys": [{"time": 0, "value": 1}]})",
         "curves[0].field: 'fill_method' holds enum"},
        {R"({"component": "Image", "field": "color.q", "keys": [{"time": 0, "value": 1}]})",
         "curves[0].field: 'color.q': no such element of a float[4]"},
        {R"({"component": "Image", "field": "color", "keys": [{"time": 0, "value": [1, 1, 1]}]})",
         "curves[0].keys[0].value: expected 4 numbers, found [1,1,1]"},
        {R"({"transform": "spin", "keys": [{"time": 0, "value": [0, 0, 0]}]})",
         "curves[0].transform: unknown value 'spin'"},
        {R"({"transform": "scale", "component": "Image", "field": "color", "keys": []})",
         "curves[0]: a curve moves either a \"transform\" or a \"component\" field"},
        {R"({"transform": "scale", "keys": []})", "curves[0].keys: a curve needs at least one key"},
        {R"({"transform": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]})",
         "curves[0].keys[1].time: must come after the key before"},
        {R"({"transform": "scale", "keys": [{"time": 3, "value": [1, 1, 1]}]})",
         "curves[0].keys[0].time: must lie within the clip (0..1 seconds)"},
        {R"({"transform": "scale", "keys": [{"time": 0, "value": [1, 1, 1], "tangent": "bezier"}]})",
         "curves[0].keys[0].tangent: unknown value 'bezier'"},
    };
    for (const Case& c : cases) {
        // The curve is placed alone in a clip of 1 s, which is why the paths start with curves[0]
        // and why a key at 3 s lies outside the clip.
        const std::string json = std::string(R"({"length": 1, "curves": [)") + c.curve + "]}";
        try {
            AnimationClip::FromJson(Json::parse(json));
            // Reached only if loading did not throw. ADD_FAILURE marks the test as failed but lets
            // the remaining rows run.
            ADD_FAILURE() << "loaded: " << c.curve;
        } catch (const AnimationDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
    }
}

TEST(ClipCurveTest, ACurveOnAMissingObjectOrComponentIsLoggedNamingTheClipAndTheOthersStillMove) {
    Door door;
    // The first path matches no object, and the second finds the hinge but no Image on it. The
    // third is valid and must still be applied.
    door.animation.AddClip(ClipFrom("open", R"({"length": 1, "curves": [
        {"path": "Hnge", "transform": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]},
        {"path": "Hinge", "component": "Image", "field": "color.a", "keys": [{"time": 0, "value": 0}]},
        {"path": "Hinge", "transform": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]})"), "open");
    // Created before Play, so errors are captured whether they are logged by Play or by the first
    // step.
    LogCapture log;
    door.animation.Play("open");
    door.Steps(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animation on 'door': clip 'open': curves[0].path: no object 'Hnge' under 'door'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation on 'door': clip 'open': curves[1].component: 'Hinge' has no Image"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);  // bound once, not every frame
    EXPECT_FLOAT_EQ(door.hinge.LocalScale().x, 2.0f);
}

}  // namespace
}  // namespace engine::testing
