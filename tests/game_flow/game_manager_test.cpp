/*
 * Runs GameManager in a headless world and checks scene changes, saving, hub creation and the
 * start of a level. HubTest provides the world, a list of empty scenes and, through MakeHub, a hub
 * with its UI objects. A test sets the hub's public fields, calls a method or starts a routine,
 * steps the world by hand, and then reads the active scene, the object states or the save file.
 * Loads and timed routines progress as the world is stepped, so the amount of time stepped before
 * a check is part of what is being tested.
 */
#include "game_flow/game_manager.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "engine/render/camera/camera_component.h"
#include "engine/ui/ui_rect.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/loading_screen_manager.h"
#include "game_flow/ui/map_manager.h"
#include "hub_fixture.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "headless_screen.h"

namespace kestro {
namespace {

using testing::HubTest;

class SceneFlowTest : public HubTest {};

// The first three values set up a run: the record holds level while active_scene is loaded, and
// road is then called. The last three are expectations for the active scene, the level in memory
// and the level in the save file. Restart uses level 7 in scene 5 to show that the record, not the
// active scene, decides what loads.
struct SceneFlowCase {
    const char* name;
    int level;
    int active_scene;
    std::function<void(GameManager&)> road;
    int loaded;
    int level_after;
    int saved_level;  // -99: nothing written
};

// In the skip rows the first argument of LoadScene does not name the result: from 19 the call
// passes 0 and scene 20 loads, from 18 it passes 19 and 18 loads again. Rows that end in the menu
// load scene 1 but leave the record's level as it was.
const SceneFlowCase kSceneFlowCases[] = {
    {"continue", 6, 1, [](GameManager& h) { h.ContinueTheStory(true, false, false); }, 6, 6, -99},
    {"level end saves N + 1", 4, 4, [](GameManager& h) { h.ContinueTheStory(false, true, true); }, 5, 5, 5},
    {"timer reload", 9, 9, [](GameManager& h) { h.ContinueTheStory(false, false, false); }, 9, 9, -99},
    {"19 neither advances nor saves", 19, 19, [](GameManager& h) { h.LoadScene(19, true, true, true); }, 19, 19,
     -99},
    {"skip from 18 reloads 18", 18, 18, [](GameManager& h) { h.LoadScene(19, true, false, false); }, 18, 18, -99},
    {"skip from 19 goes to 20", 19, 19, [](GameManager& h) { h.LoadScene(0, true, false, false); }, 20, 20, -99},
    {"skip from 20 returns to the menu", 20, 20, [](GameManager& h) { h.LoadScene(1, true, false, false); }, 1, 20,
     -99},
    {"restart reloads the record's level", 7, 5, [](GameManager& h) { h.StartRoutine(h.RestartMap()); }, 7, 7, -99},
    {"menu return", 3, 3, [](GameManager& h) { h.StartRoutine(h.ReturnToMenu()); }, 1, 3, -99},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SceneFlowCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const SceneFlowCase& row, std::ostream* out) { *out << row.name; }

// One row per test, each on a fresh world and hub, so no row passes on what another left behind.
class SceneFlowTableTest : public HubTest, public ::testing::WithParamInterface<SceneFlowCase> {};

TEST_P(SceneFlowTableTest, LoadsTheRecordsLevelAndSavesOnlyWhereAsked) {
    const SceneFlowCase& c = GetParam();
    GameManager& hub = MakeHub();
    hub.current_saved_game.current_level = c.level;
    // Hash 44 makes this differ from the raw checkpoint, so finding the raw one in the file later
    // proves that the save reset it.
    hub.current_saved_game.last_checkpoint = CheckpointData(1, 2, 3, 0, 0, 0, 1, 44);
    hub.scene_is_being_played = true;
    LoadNow(c.active_scene);
    c.road(hub);
    RunLoad();
    EXPECT_EQ(ActiveScene(), c.loaded);
    EXPECT_EQ(hub.current_saved_game.current_level, c.level_after);
    // A new game really does save level -1, so the marker for no save has to be some other number.
    if (c.saved_level == -99) {
        EXPECT_FALSE(engine::FileExists(data_ / "savegame.json"));
    } else {
        const GameProgressionRecord saved = GameProgressionRecord::FromJson(SavedText(), testing::kHeadlessScreen);
        EXPECT_EQ(saved.current_level, c.saved_level);
        EXPECT_EQ(saved.last_checkpoint, GameProgressionRecord::ReturnRawCheckpoint());
    }
    // RunLoad can also return because its time limit ran out, with the flag still down; this check
    // rules that out.
    EXPECT_TRUE(loading_->loaded_lastScene_successfully);
}

INSTANTIATE_TEST_SUITE_P(Rows, SceneFlowTableTest, ::testing::ValuesIn(kSceneFlowCases),
                         [](const ::testing::TestParamInfo<SceneFlowCase>& row) {
                             // Test names may not contain spaces or punctuation, so "level end
                             // saves N + 1" becomes "level_end_saves_N___1". Row names must still
                             // differ after the replacement, because GoogleTest refuses
                             // duplicates.
                             std::string name = row.param.name;
                             for (char& letter : name)
                                 if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
                             // The cast above is needed because isalnum is undefined for negative
                             // char values.
                             return name;
                         });

// The world is not stepped between LoadScene and the checks, so both flags must fall inside the
// call itself and not when the next scene arrives.
TEST_F(SceneFlowTest, EndingALevelClearsThePlayedState) {
    GameManager& hub = MakeHub();
    hub.current_saved_game.current_level = 4;
    hub.scene_is_being_played = hub.can_player_fire = true;
    hub.LoadScene(4, false, true, false);
    EXPECT_FALSE(hub.scene_is_being_played);
    EXPECT_FALSE(hub.can_player_fire);
    EXPECT_FALSE(hub.HUD->ActiveSelf());
    EXPECT_TRUE(hub.Main_UI->ActiveSelf());
    // The skip road keeps them until the next level start.
    hub.scene_is_being_played = true;
    hub.LoadScene(5, true, false, false);
    EXPECT_TRUE(hub.scene_is_being_played);
}

// A new game leaves two different levels behind: the file gets -1, and the record in memory then
// moves on to 2. Everything set before NewGame is either something it must clear or, like the
// volume of 0.4, something it must carry over.
TEST_F(SceneFlowTest, NewGameOnAFreshInstallSavesMinusOneAndLoadsTheFirstLevel) {
    GameManager& hub = MakeHub();
    EXPECT_EQ(hub.current_saved_game.current_level, -1);
    hub.current_saved_game.game_settings.master_vol = 0.4f;
    hub.hasMap = true;
    hub.limitMaxPayneMode = 0;
    engine::Preferences::Instance().SetFloat("TotalTime", 12.0f);
    engine::WriteTextFileAtomic(data_ / "SaveFile.es3", "{}");
    hub.NewGame();

    // The expected file is a default record plus the kept volume. Comparing the whole text also
    // catches any other field that leaks in from the old game.
    GameProgressionRecord expected(testing::kHeadlessScreen);
    expected.game_settings.master_vol = 0.4f;
    EXPECT_EQ(SavedText(), expected.ToJson());
    EXPECT_FALSE(engine::FileExists(data_ / "SaveFile.es3"));
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("TotalTime"));
    EXPECT_EQ(hub.current_saved_game.current_level, 2);
    EXPECT_FALSE(hub.hasMap);
    EXPECT_EQ(hub.limitMaxPayneMode, 3);
    RunLoad();
    EXPECT_EQ(ActiveScene(), 2);
    // Read again after the load has finished, to show that arriving in level 2 does not write a
    // save.
    EXPECT_EQ(GameProgressionRecord::FromJson(SavedText(), testing::kHeadlessScreen).current_level, -1);
}

TEST_F(SceneFlowTest, ADamagedSaveIsKeptAsideThroughASettingsChangeAndANewGame) {
    // The text breaks off inside a key. Level 5 can still be read before the break, but it must
    // not be used: the hub starts at -1.
    const std::string damaged = R"({"current_level":5,"current_scrap":3,"weapon_record":[{"weapon_n)";
    // This has to be on disk before MakeHub, because the hub reads its record while it is being
    // created.
    engine::WriteTextFileAtomic(data_ / "savegame.json", damaged);
    GameManager& hub = MakeHub();
    EXPECT_EQ(hub.current_saved_game.current_level, -1);
    hub.SetBrightnessAndContrast(1.4f, 1.0f);
    hub.SaveGameProgression(hub.current_saved_game);
    hub.NewGame();
    // The copy must still match the original text exactly after the later saves, so none of them
    // may replace it with newer content.
    EXPECT_EQ(engine::ReadTextFile(data_ / "savegame.json.damaged"), damaged);
    EXPECT_EQ(GameProgressionRecord::FromJson(SavedText(), testing::kHeadlessScreen).game_settings.brightness, 1.4f);
}

TEST_F(SceneFlowTest, TheRecordsMasterVolumeReachesTheMixerAtStartAndOnChange) {
    GameProgressionRecord saved(testing::kHeadlessScreen);
    saved.game_settings.master_vol = 0.3f;
    SaveManager().SaveGame(&saved);
    GameManager& hub = MakeHub();
    const engine::AudioMixer& mixer = engine::AudioService::Of(world_).Mixer();
    EXPECT_FLOAT_EQ(mixer.GroupVolume(engine::AudioMixer::kMasterGroup), 0.3f);
    // Values are held to the range 0 to 1: 5 becomes 1 and -1 becomes 0. NaN comes right after the
    // case that leaves 0, so its result of 1 cannot be the previous volume left in place.
    const std::pair<float, float> cases[] = {{0.6f, 0.6f}, {5.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 1.0f}};
    for (const auto& [given, kept] : cases) {
        hub.SetMasterVolume(given);
        EXPECT_FLOAT_EQ(mixer.GroupVolume(engine::AudioMixer::kMasterGroup), kept) << given;
        EXPECT_FLOAT_EQ(hub.current_saved_game.game_settings.master_vol, kept) << given;
    }
}

// The menu is loaded first, so the first hub also has to survive a scene change. The copy is then
// built as a bare object, and one frame passes before hubs are counted, to give its removal time
// to complete.
TEST_F(SceneFlowTest, ASecondHubRemovesItselfAndTheFirstKeepsItsRecord) {
    GameManager& first = MakeHub();
    first.current_saved_game.current_scrap = 77;
    LoadNow(1);
    world_.BeginConstruction();
    engine::SceneObject& copy = world_.CreateObject("GameManager");
    copy.AddComponent<GameManager>();
    world_.EndConstruction();
    world_.Step(0.05f);
    EXPECT_EQ(world_.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::instance(), &first);
    EXPECT_EQ(first.current_saved_game.current_scrap, 77);
}

TEST_F(SceneFlowTest, CreationInTheMenuAndInALevel) {
    engine::Preferences::Instance().SetFloat("RotateSense", 0.5f);
    GameManager& hub = MakeHub();
    // The stored 0.5 is not taken over and comes out as 3, while the stored 1.0 further down is
    // kept.
    EXPECT_FLOAT_EQ(hub.rotateSensitivity, 3.0f);
    EXPECT_FALSE(hub.HUD->ActiveSelf());
    EXPECT_TRUE(hub.Main_UI->ActiveSelf());
    EXPECT_EQ(hub.current_saved_game.current_level, -1);

    // A level scene with a hub of its own; a restored layout shorter than the buttons.
    engine::Preferences::Instance().SetFloat("RotateSense", 1.0f);
    engine::DeleteFile(data_ / "savegame.json");
    // The fixture's pointer would dangle once the object is destroyed. The old hub must also be
    // gone before the next one is created, or the new one would count as a second hub and remove
    // itself.
    hub_ = nullptr;
    world_.Destroy(&hub.Object());
    world_.Step(0.05f);
    LoadNow(6);
    world_.BeginConstruction();
    engine::SceneObject& root = world_.CreateObject("GameManager");
    GameManager& level_hub = root.AddComponent<GameManager>();
    engine::UiRect& a = world_.CreateObject("a", &root.GetTransform()).AddComponent<engine::UiRect>();
    engine::UiRect& b = world_.CreateObject("b", &root.GetTransform()).AddComponent<engine::UiRect>();
    level_hub.HUDCustmaizable = {a, b};
    // One position for two buttons: a takes (10, 20), and b has no entry and stays at zero. The
    // lists are filled before EndConstruction because the positions are already applied when it
    // returns.
    level_hub.controllerData.posButtons = {{10.0f, 20.0f}};
    world_.EndConstruction();
    EXPECT_FLOAT_EQ(level_hub.rotateSensitivity, 1.0f);
    EXPECT_EQ(level_hub.current_saved_game.current_level, 6);
    EXPECT_EQ(a.anchored_position, engine::Vector2(10.0f, 20.0f));
    EXPECT_EQ(b.anchored_position, engine::Vector2(0.0f));
}

// A level scene as the hub's level start meets it: a main camera whose CameraControl
// names the player once the test says so, and a map rig.
class LevelStartTest : public HubTest {
protected:
    // Builds level 4 around an existing hub. Both HUD children hang under the hub's own objects,
    // while the camera, player and map rig are created after LoadNow so that they belong to the
    // level's scene. Level 5 is listed as the animation level, so level 4 counts as an ordinary
    // one. The player's starting yaw of 30 degrees is the base for the turn checked later.
    LevelStartTest() {
        MakeHub();
        hub_->SkipVideoBtn = world_.CreateObject("SkipVideo", &hub_->HUD->GetTransform());
        hub_->SkipVideoBtn->SetActive(false);
        animation_only_ = world_.CreateObject("Off in animation levels", &hub_->HUD->GetTransform());
        hub_->disable_these_in_animation_level = {animation_only_};
        hub_->animation_levels = {5};
        LoadNow(4);
        hub_->current_saved_game.current_level = 4;

        engine::SceneObject& camera_object = world_.CreateObject("Main Camera");
        camera_object.SetTag("MainCamera");
        camera_ = &camera_object.AddComponent<engine::Camera>();
        control_ = &camera_object.AddComponent<CameraControl>();
        engine::SceneObject& player_object = world_.CreateObject("Player");
        player_ = &player_object.AddComponent<FPSPlayer>();
        player_->InputComponent = player_object.AddComponent<InputControl>();
        player_->MouseLookComponent = player_object.AddComponent<SmoothMouseLook>();
        player_object.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        map_rig_ = &world_.CreateObject("Map rig");
        map_rig_->SetTag("MapCamera");
        map_rig_->AddComponent<MapManager>();
        loading_->loaded_lastScene_successfully = false;  // the loading screen still holds the picture
    }

    // True only when both are enabled, so a false result does not tell which one is off.
    bool LookAndInputOn() const {
        return player_->MouseLookComponent->Enabled() && player_->InputComponent->Enabled();
    }

    engine::Camera* camera_ = nullptr;
    CameraControl* control_ = nullptr;
    FPSPlayer* player_ = nullptr;
    engine::SceneObject* map_rig_ = nullptr;
    engine::Ref<engine::SceneObject> animation_only_;
};

// Follows the whole start in order: no player yet, player found with its controls off, the turn,
// the level marked as played, and finally HUD, firing and controls together. The step lengths are
// chosen to stop just before and just after each change.
TEST_F(LevelStartTest, FindsThePlayerTurnsItTakesTheDriverAndWaitsForTheLoadingScreen) {
    // The driver runs the level start when it starts.
    world_.BeginConstruction();
    BaseSceneGameplay& driver = world_.CreateObject("Level").AddComponent<BaseSceneGameplay>();
    driver.show_HUD_AfterSeconds = 0.5f;
    world_.EndConstruction();
    Step(0.1f);
    EXPECT_EQ(hub_->RFPSPlayer(), nullptr);  // tried again each frame
    control_->playerObj = player_->Object();
    Step(0.1f);  // taken at the end of a frame; look, input and the map rig at the end of the next
    ASSERT_EQ(hub_->RFPSPlayer(), player_);
    EXPECT_FALSE(player_->MouseLookComponent->Enabled());
    EXPECT_FALSE(player_->InputComponent->Enabled());
    EXPECT_EQ(hub_->_map.Get(), map_rig_->GetComponent<MapManager>());
    EXPECT_FALSE(map_rig_->ActiveSelf());

    // One degree per second about the player's own up axis, for 5 s.
    Step(4.7f);
    // About 4.8 s have passed since the player could first be found, just short of the 5 s turn;
    // the next 0.5 s goes past its end.
    EXPECT_FALSE(hub_->scene_is_being_played);
    Step(0.5f);
    // 30 degrees plus 5 s at one degree per second gives 35. The tolerance equals 0.06 s of
    // turning, which leaves room for the turn ending on a frame boundary.
    EXPECT_NEAR(player_->GetTransform().EulerAngles().y, 35.0f, 0.06f);
    // A quaternion and its negative are the same rotation, hence the absolute value: a result of 1
    // means the camera still has the player's starting yaw of 30 while the player has turned to
    // 35.
    EXPECT_NEAR(std::abs(glm::dot(camera_->GetTransform().Rotation(), engine::Euler(0.0f, 30.0f, 0.0f))), 1.0f, 1e-5f);
    EXPECT_TRUE(hub_->scene_is_being_played);
    EXPECT_EQ(hub_->current_scene_gameplay.Get(), &driver);

    // The HUD waits for the loading screen, however long after the driver's wait it comes.
    Step(2.0f);
    EXPECT_FALSE(hub_->HUD->ActiveSelf());
    EXPECT_FALSE(hub_->can_player_fire);
    EXPECT_FALSE(LookAndInputOn());
    loading_->loaded_lastScene_successfully = true;
    // The driver's wait of 0.5 s ran out during the 2 s above, so this short step is enough once
    // the flag is up.
    Step(0.05f);
    EXPECT_TRUE(hub_->HUD->ActiveSelf());
    EXPECT_FALSE(hub_->Main_UI->ActiveSelf());
    EXPECT_TRUE(hub_->can_player_fire);
    EXPECT_TRUE(LookAndInputOn());
    EXPECT_TRUE(animation_only_->ActiveSelf());
    EXPECT_FALSE(hub_->SkipVideoBtn->ActiveSelf());
}

TEST_F(LevelStartTest, AnAnimationLevelShowsTheSkipButtonTwoSecondsAfterTheHud) {
    hub_->current_saved_game.current_level = 5;
    control_->playerObj = player_->Object();
    loading_->loaded_lastScene_successfully = true;
    // The loading flag is already up, so the routine runs as far as its first wait inside this
    // call, and the HUD can be checked without a step. The steps of 1.9 s and 0.2 s then sit on
    // either side of the two-second mark.
    hub_->StartRoutine(hub_->Show_ingame_UI_After_Load());
    EXPECT_TRUE(hub_->HUD->ActiveSelf());
    EXPECT_FALSE(animation_only_->ActiveSelf());
    Step(1.9f);
    EXPECT_FALSE(hub_->SkipVideoBtn->ActiveSelf());
    EXPECT_FALSE(hub_->can_player_fire);
    Step(0.2f);
    EXPECT_TRUE(hub_->SkipVideoBtn->ActiveSelf());
    EXPECT_FALSE(animation_only_->ActiveSelf());
    EXPECT_TRUE(hub_->can_player_fire);
}

// With the loading flag up and a delay of zero, nothing but the missing driver can hold the HUD
// back. The turn still runs its 5 s and the level is still marked as played; the extra second at
// the end shows that the HUD does not simply come late.
TEST_F(LevelStartTest, WithoutADriverTheStartEndsWithItsMessageAndNoHud) {
    control_->playerObj = player_->Object();
    loading_->loaded_lastScene_successfully = true;
    engine::LogCapture log;
    control_->StartRoutine(hub_->InitializeLevel(nullptr, 0.0f));
    Step(5.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "fatal error => starting game with null gameplay is impossible, dude!"));
    EXPECT_TRUE(hub_->scene_is_being_played);
    EXPECT_EQ(hub_->current_scene_gameplay.Get(), nullptr);
    Step(1.0f);
    EXPECT_FALSE(hub_->HUD->ActiveSelf());
    EXPECT_FALSE(hub_->can_player_fire);
}

}  // namespace
}  // namespace kestro
