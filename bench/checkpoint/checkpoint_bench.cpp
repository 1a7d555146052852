// One checkpoint save in level 2 as the game makes it: the save event (the
// scene snapshot copies its state), the component auto-save written, then the
// player's pose and the checkpoint into "savegame.json". Both files are written
// atomically; the whole save should take at most 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/persistence/data_folder.h"
#include "engine/scene/scene_manager.h"
#include "game_flow/checkpoint.h"
#include "game_flow/game_flow_registration.h"
#include "game_flow/game_manager.h"
#include "game_flow/save_manager.h"
#include "player/fps_player.h"

namespace {

constexpr int kLevel02 = 2;

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void BM_CheckpointSave(benchmark::State& state) {
    kestro::RegisterGameFlowTypes();
    engine::Log::SetConsoleEnabled(false);
    engine::AudioService::ForceSilent(true);
    const std::filesystem::path data = MakeTempFolder();
    engine::DataFolder::SetOverride(data);
    engine::AssetRegistry::Instance().SetContentRoot(KESTRO_CONTENT_DIR);
    {
        engine::World world;
        auto& scenes = world.AddService(std::make_unique<engine::SceneManager>(
            world, KESTRO_CONTENT_DIR, std::string(kestro::SaveManager::sceneSaveFileName)));
        scenes.LoadScene(kLevel02);
        world.Step(1.0f / 60.0f);
        // The hub as a level start leaves it: the level played, its player found.
        engine::SceneObject& root = world.CreateObject("GameManager");
        kestro::GameManager& hub = root.AddComponent<kestro::GameManager>();
        hub.current_saved_game.current_level = kLevel02;
        hub._rfpsplayer = world.FindByName("Player")->GetComponent<kestro::FPSPlayer>();
        hub.scene_is_being_played = true;
        world.Step(1.0f / 60.0f);
        const int hashes[] = {world.FindByName("Checkpoint A")->GetComponent<kestro::Checkpoint>()->hash,
                              world.FindByName("Checkpoint B")->GetComponent<kestro::Checkpoint>()->hash};
        int next = 0;
        for (auto _ : state) {
            kestro::Checkpoint::OnSaveGame.Raise();
            scenes.GetAutoSave().SaveNow();
            hub.SetCheckpoint(*hub.PlayerCheckpoint(hashes[next]));  // a new checkpoint each time: the record is written
            next = 1 - next;
        }
        if (!std::filesystem::exists(data / "savegame.json") || !std::filesystem::exists(data / "SaveFile.es3"))
            state.SkipWithError("a file was not written");
    }
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CheckpointSave)->Unit(benchmark::kMillisecond);

}  // namespace
