/*
 * Sets up what the hub tests share: a content folder with 21 empty scenes, the world's scene,
 * animation and audio services, and a hub with its UI and loading screen. The constructor ends
 * with scene 1 loaded; a test then calls MakeHub and moves time on with Step or RunLoad.
 */
#include "hub_fixture.h"

#include "engine/animation/animation_service.h"
#include "engine/audio/audio_service.h"
#include "engine/persistence/file_io.h"
#include "game_flow/save_manager.h"

namespace kestro::testing {

HubTest::HubTest() {
    engine::AudioService::ForceSilent(true);
    std::filesystem::create_directories(content_ / "scenes");
    std::string list = R"({"scenes":[)";
    // The list order gives the build index, so index 7 is scene7.
    for (int i = 0; i <= 20; ++i) {
        const std::string name = "scene" + std::to_string(i);
        engine::WriteTextFileAtomic(content_ / "scenes" / (name + ".json"), "{}");
        list += (i > 0 ? ",\"" : "\"") + name + "\"";
    }
    engine::WriteTextFileAtomic(content_ / "build.json", list + "]}");
    scenes_ = &world_.AddService(
        std::make_unique<engine::SceneManager>(world_, content_, std::string(SaveManager::sceneSaveFileName)));
    world_.AddService(std::make_unique<engine::AnimationService>(world_));
    world_.AddService(std::make_unique<engine::AudioService>(world_));
    LoadNow(1);
}

void HubTest::LoadNow(int build_index) {
    scenes_->LoadScene(build_index);
    world_.Step(0.05f);
}

// All references are assigned before EndConstruction, so that the hub and the loading screen find
// them set when they start. The 21 detail entries match build indices 0 to 20.
GameManager& HubTest::MakeHub() {
    world_.BeginConstruction();
    engine::SceneObject& root = world_.CreateObject("GameManager");
    hub_ = &root.AddComponent<GameManager>();
    engine::SceneObject& hud = world_.CreateObject("HUD", &root.GetTransform());
    engine::SceneObject& menu = world_.CreateObject("Main_UI", &root.GetTransform());
    engine::SceneObject& screen = world_.CreateObject("LoadingScreen", &root.GetTransform());
    loading_ = &screen.AddComponent<LoadingScreenManager>();
    concept_ = &world_.CreateObject("Concept", &screen.GetTransform()).AddComponent<engine::Image>();
    guidance_bg_ = &world_.CreateObject("GuidanceBg", &screen.GetTransform()).AddComponent<engine::Image>();
    circle_ = &world_.CreateObject("Circle", &screen.GetTransform()).AddComponent<engine::Image>();
    loading_->_conceptImageWhileLoading = concept_;
    loading_->_levelGuidanceBg = guidance_bg_;
    loading_->_loadingCircle = circle_;
    loading_->loadingDetails.resize(21);
    hub_->HUD = hud;
    hub_->Main_UI = menu;
    hub_->loadScreenManager = loading_;
    world_.EndConstruction();
    return *hub_;
}

void HubTest::Step(float seconds, float frame) {
    // The small margin absorbs rounding in the running sum, which could otherwise add a frame at
    // the end.
    for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world_.Step(frame);
}

void HubTest::RunLoad(float limit) {
    // The flag drops when a load begins (after the 1 s wait of a restart or a menu return).
    for (float t = 0.0f; t < 3.0f && loading_->loaded_lastScene_successfully; t += 0.05f) world_.Step(0.05f);
    // Waiting for the flag to rise only makes sense after it has dropped; before that, it still
    // reports the previous load.
    for (float t = 0.0f; t < limit && !loading_->loaded_lastScene_successfully; t += 0.05f) world_.Step(0.05f);
}

std::string HubTest::SavedText() const {
    // A missing file gives a marker that is not JSON, so it cannot pass for a saved record.
    return engine::TryReadTextFile(data_ / "savegame.json").value_or("(none)");
}

}  // namespace kestro::testing
