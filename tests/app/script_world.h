#pragma once
// A small world made in code for running script steps: a door with two test
// components and a child, another object with a child, and an inactive object.
#include <string>

#include <gtest/gtest.h>

#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "gadget.h"

namespace app::testing {

constexpr float kDelta = 1.0f / 60.0f;

class ScriptSteps : public ::testing::Test {
protected:
    ScriptSteps() {
        door.AddComponent<Gadget>();
        door.AddComponent<Counter>();
        hinge.AddComponent<Gadget>().label = "hinge";
        world.CreateObject("Child", &other.GetTransform());
        hidden.AddComponent<Gadget>();
        hidden.SetActive(false);
        hinge.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        door.GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});
    }

    // Plays the script, a frame between waits; the failure message, "unfinished", or empty.
    std::string Run(const std::string& script, int max_frames = 2000) {
        ScriptRunner runner("test.session", ParseScript(script));
        ScriptContext context{world, log, nullptr, {}};
        for (int frame = 0; frame < max_frames; ++frame) {
            if (runner.Advance(context) != ScriptState::Running) return runner.FailureMessage();
            world.Step(kDelta);
        }
        return "unfinished";
    }

    Gadget& DoorGadget() { return *door.GetComponent<Gadget>(); }

    engine::LogCapture log;
    engine::World world;
    engine::SceneObject& door = world.CreateObject("Door");
    engine::SceneObject& hinge = world.CreateObject("Hinge", &door.GetTransform());
    engine::SceneObject& other = world.CreateObject("Other");
    engine::SceneObject& hidden = world.CreateObject("Hidden");
};

}  // namespace app::testing
