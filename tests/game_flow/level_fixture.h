#pragma once
// The hub in a level scene being played, with a stand-in player the hub knows.
#include <string>

#include "engine/core/world.h"
#include "engine/persistence/file_io.h"
#include "game_flow/game_manager.h"
#include "headless_screen.h"
#include "hub_fixture.h"
#include "player/fps_player.h"

namespace kestro::testing {

class LevelTest : public HubTest {
protected:
    static constexpr int kLevel = 4;

    LevelTest() {
        MakeHub();
        StartLevel();
    }

    // Loads the level with these scene objects (a JSON array's elements) and puts the player in it.
    void StartLevel(const std::string& objects = "") {
        engine::WriteTextFileAtomic(content_ / "scenes" / ("scene" + std::to_string(kLevel) + ".json"),
                                    R"({"objects": [)" + objects + "]}");
        LoadNow(kLevel);
        hub_->current_saved_game.current_level = kLevel;
        engine::SceneObject& player_object = world_.CreateObject("Player");
        player_object.SetTag("Player");
        player_ = &player_object.AddComponent<FPSPlayer>();
        hub_->_rfpsplayer = player_;
        hub_->scene_is_being_played = true;
    }

    // "savegame.json" as the game reads it.
    GameProgressionRecord SavedRecord() const { return GameProgressionRecord::FromJson(SavedText(), kHeadlessScreen); }

    // An object of the level with one component, created as a scene load would.
    template <class T>
    T& Make(const std::string& name, const engine::Vector3& position = engine::Vector3(0.0f)) {
        world_.BeginConstruction();
        engine::SceneObject& object = world_.CreateObject(name);
        object.GetTransform().SetPosition(position);
        T& component = object.template AddComponent<T>();
        world_.EndConstruction();
        return component;
    }

    FPSPlayer* player_ = nullptr;
};

}  // namespace kestro::testing
