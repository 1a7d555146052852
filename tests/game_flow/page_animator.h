/*
 * Gives tests a two-state page to watch. PageController builds the controller, AddPageAnimator
 * puts an animator using it on an object, and Shown reads the outcome from the name of the current
 * state, so a test can check the page without looking at its rendering.
 */
#pragma once
// An animator controller as pages have them: "startloading" shows the page,
// "finishedloading" hides it; the page's state tells which was fired last.
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"

namespace kestro::testing {

inline engine::AssetRef<engine::AnimatorController> PageController() {
    // The static keeps one controller, parsed on the first call and shared by the animators set up
    // here. Its transitions start from "any", so a trigger works whichever state is current; none
    // of them uses init, destroy or IsContinueEnabled.
    static const auto controller = engine::AnimatorController::FromJson(engine::Json::parse(R"({
      "type": "AnimatorController",
      "parameters": [{"name": "init", "type": "trigger"}, {"name": "startloading", "type": "trigger"},
                     {"name": "finishedloading", "type": "trigger"}, {"name": "destroy", "type": "trigger"},
                     {"name": "IsContinueEnabled", "type": "bool"}],
      "states": [{"name": "Hidden", "loop": true}, {"name": "Shown", "loop": true}],
      "transitions": [
        {"from": "any", "to": "Shown", "conditions": [{"parameter": "startloading", "mode": "if"}]},
        {"from": "any", "to": "Hidden", "conditions": [{"parameter": "finishedloading", "mode": "if"}]}]})"));
    return controller;
}

inline engine::Animator& AddPageAnimator(engine::SceneObject& object) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.controller = PageController();
    return animator;
}

inline bool Shown(const engine::Animator& animator) { return animator.GetCurrentStateInfo().IsName("Shown"); }

}  // namespace kestro::testing
