/*
 * Times one animation phase over many animators held in a long blend. LimbState builds the JSON of
 * a state, BM_AnimatorBlendPhase joins two of them by a triggered transition, and the one
 * controller parsed from that JSON is shared by all the zombies. Two world steps put the animators
 * into the blend before timing starts, and the timed loop then calls only the animation service,
 * so the rest of a world step stays out of the figure.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/animation/animation_service.h"
#include "engine/animation/animator.h"

namespace engine {
namespace {

// A state whose ten curves move the object and three limbs, four smooth keys each.
Json LimbState(const char* name, float reach) {
    // The paths have to match the names and nesting of the child objects made in
    // BM_AnimatorBlendPhase, where Hand is a child of Arm. Rename a limb in both places.
    const char* targets[][2] = {{"", "position"},       {"", "rotation"},       {"Arm", "position"},
                                {"Arm", "rotation"},    {"Arm", "scale"},       {"Leg", "position"},
                                {"Leg", "rotation"},    {"Head", "rotation"},   {"Head", "scale"},
                                {"Arm/Hand", "rotation"}};
    Json curves = Json::array();
    for (const auto& [path, property] : targets) {
        Json keys = Json::array();
        // The keys fall at 0, 1/3, 2/3 and 1, so the last one lies on the end of the length-1
        // state. With a reach of 2 its value is {6, 4, -1}.
        for (int k = 0; k < 4; ++k)
            keys.push_back({{"time", k / 3.0}, {"value", {reach * k, 1.0 + k, reach - k}}});
        curves.push_back({{"path", path}, {"transform", property}, {"keys", keys}});
    }
    return {{"name", name}, {"length", 1}, {"loop", true}, {"curves", curves}};
}

// 200 animators each blending two ten-curve states (a transition that never
// ends), through one animation phase.
void BM_AnimatorBlendPhase(benchmark::State& state) {
    World world;
    AnimationService& animation = world.AddService(std::make_unique<AnimationService>(world));
    Json data = {{"parameters", {{{"name", "Run"}, {"type", "trigger"}}}},
                 {"states", {LimbState("Walk", 1.0f), LimbState("Run", 2.0f)}},
                 {"transitions",
                  {{{"from", "Walk"}, {"to", "Run"}, {"duration", 1e6},
                    {"conditions", {{{"parameter", "Run"}, {"mode", "if"}}}}}}}};
    const auto controller = AnimatorController::FromJson(data);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& zombie = world.CreateObject("zombie" + std::to_string(i));
        Transform& arm = world.CreateObject("Arm", &zombie.GetTransform()).GetTransform();
        world.CreateObject("Hand", &arm);
        world.CreateObject("Leg", &zombie.GetTransform());
        world.CreateObject("Head", &zombie.GetTransform());
        Animator& animator = zombie.AddComponent<Animator>();
        animator.controller = controller;
        animator.SetTrigger("Run");
    }
    world.Step(1.0f / 60.0f);  // binds the curves and starts the blend
    world.Step(1.0f / 60.0f);
    // Only the first zombie is checked, since the loop above sets up the others in the same way.
    // An error reported here keeps the timed loop from running.
    if (!world.FindByName("zombie0")->GetComponent<Animator>()->IsInTransition())
        state.SkipWithError("the animators are not blending");
    for (auto _ : state) animation.OnAnimate();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorBlendPhase)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
