#pragma once
// A hub in a level scene, the player's collider and a stranger's, and trigger volumes to put components on.
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "hub_fixture.h"

namespace kestro::testing {

class LevelTest : public HubTest {
protected:
    LevelTest() {
        MakeHub();
        LoadNow(2);
        engine::SceneObject& player = world_.CreateObject("Player");
        player.SetTag("Player");
        player_ = &player.AddComponent<engine::BoxCollider>();
        stranger_ = &world_.CreateObject("Crate").AddComponent<engine::BoxCollider>();
        log_.Clear();  // the bare hub's own complaints
    }

    // Objects made from here to Started() are created and started together, as a scene's are.
    void Building() {
        if (!constructing_) world_.BeginConstruction();
        constructing_ = true;
    }
    // An object with a trigger box.
    engine::SceneObject& Volume(const std::string& name) {
        Building();
        engine::SceneObject& object = world_.CreateObject(name);
        object.AddComponent<engine::BoxCollider>().is_trigger = true;
        return object;
    }
    // Ends the construction and runs a frame, so the components have started.
    void Started() {
        if (constructing_) world_.EndConstruction();
        constructing_ = false;
        Step(0.05f);
    }

    bool constructing_ = false;
    engine::LogCapture log_;
    engine::BoxCollider* player_ = nullptr;
    engine::BoxCollider* stranger_ = nullptr;
};

}  // namespace kestro::testing
