#pragma once
// A world with the scene manager over 21 empty scenes, a fresh data folder and,
// once made, a hub in scene 1 with its loading screen, HUD and menu roots.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_flow/game_manager.h"
#include "game_flow/loading_screen_manager.h"
#include "temp_data_folder.h"

namespace kestro::testing {

class HubTest : public ::testing::Test {
protected:
    HubTest();

    engine::SceneManager& Scenes() { return *scenes_; }
    int ActiveScene() const { return scenes_->ActiveSceneIndex(); }
    // Loads a scene at once (one frame).
    void LoadNow(int build_index);
    // The hub as scene 1 holds it: loading screen with pictures, HUD and menu roots.
    GameManager& MakeHub();
    void Step(float seconds, float frame = 0.05f);
    // Steps until a load has begun and the loading screen has raised its flag again.
    void RunLoad(float limit = 15.0f);
    std::string SavedText() const;

    TempDataFolder data_;
    engine::testing::TempFolder content_folder_;
    std::filesystem::path content_ = content_folder_.Path();
    engine::World world_;
    engine::SceneManager* scenes_ = nullptr;
    GameManager* hub_ = nullptr;
    LoadingScreenManager* loading_ = nullptr;
    engine::Image* concept_ = nullptr;
    engine::Image* guidance_bg_ = nullptr;
    engine::Image* circle_ = nullptr;
};

}  // namespace kestro::testing
