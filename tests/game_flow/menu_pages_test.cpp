// The main menu, the yes/no modal and the pause page on a hub in scene 1.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_generator.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "engine/ui/button.h"
#include "game_flow/ui/generic_modal.h"
#include "game_flow/ui/ingame_menu.h"
#include "game_flow/ui/main_menu_ui.h"
#include "hub_fixture.h"
#include "page_animator.h"
#include "player/fps_player.h"
#include "headless_screen.h"

namespace kestro {
namespace {

using testing::HubTest;

// Fixture with a main menu, a difficulty page and a yes/no modal under the hub's menu root. Tests
// press the real buttons and judge the outcome by the clip chosen, the animators, the save file
// and the active scene.
class MenuTest : public HubTest {
protected:
    MenuTest() {
        hub_ = &MakeHub();
        // Buttons, clips and the modal are assigned after their components are added. Holding
        // construction open until they are all set means the components start up with their
        // references in place.
        world_.BeginConstruction();
        engine::Transform* ui = &hub_->Main_UI->GetTransform();
        const auto button = [&](const char* name) {
            return &world_.CreateObject(name, ui).AddComponent<engine::Button>();
        };
        engine::SceneObject& menu_object = world_.CreateObject("Menu", ui);
        menu_animator_ = &testing::AddPageAnimator(menu_object);
        menu_ = &menu_object.AddComponent<MainMenuUI>();
        menu_->_continue_story_btn = button("Continue");
        menu_->_new_game_btn = button("New");
        menu_->_settingBtn = button("Settings");
        menu_->_exit_btn = button("Exit");
        menu_->asource = menu_object.AddComponent<engine::AudioSource>();
        menu_->asource->play_on_awake = false;
        menu_->click_sound = Clip("click");
        menu_->not_allowed_sound = Clip("refused");
        menu_->animator_diff = testing::AddPageAnimator(world_.CreateObject("Difficulty", ui));
        engine::SceneObject& modal_object = world_.CreateObject("Modal", ui);
        modal_animator_ = &testing::AddPageAnimator(modal_object);
        modal_ = &modal_object.AddComponent<GenericModal>();
        modal_->yes_button = button("Yes");
        modal_->no_button = button("No");
        hub_->yes_no_modal = modal_;
        hub_->mainMenu = menu_;
        world_.EndConstruction();
        world_.Step(0.05f);
    }

    static engine::AssetRef<engine::AudioClipAsset> Clip(const char* name) {
        return engine::AudioClipAsset::Make(engine::GenerateTone(name, 600.0f, {.seconds = 0.2}));
    }
    void Press(const engine::Ref<engine::Button>& button) { button->Invoke(); }
    // Returns the name of the clip the source holds, or an empty string if it has none. It does
    // not tell whether the clip is still sounding.
    std::string PlayedClip() const { return menu_->asource->clip ? menu_->asource->clip->Name() : ""; }

    MainMenuUI* menu_ = nullptr;
    GenericModal* modal_ = nullptr;
    engine::Animator* menu_animator_ = nullptr;
    engine::Animator* modal_animator_ = nullptr;
};

TEST_F(MenuTest, ContinueRefusesAnythingButALevel) {
    // These values lie just outside the range that can be continued: 1 is the menu's own scene and
    // 21 is one past the last scene, index 20.
    for (const int level : {-1, 0, 1, 21}) {
        SCOPED_TRACE(level);
        hub_->current_saved_game.current_level = level;
        Press(menu_->_continue_story_btn);
        EXPECT_EQ(PlayedClip(), "refused");
        EXPECT_FALSE(menu_->load_locked);
        // Longer than the 2.5 s an accepted press waits, so a load that was merely delayed would
        // show up in the scene check.
        Step(3.0f);
        EXPECT_EQ(ActiveScene(), 1);
    }
}

TEST_F(MenuTest, ContinueLoadsTheSavedLevelAfterTwoAndAHalfSecondsAndIgnoresPressesMeanwhile) {
    hub_->current_saved_game.current_level = 3;
    Press(menu_->_continue_story_btn);
    EXPECT_EQ(PlayedClip(), "click");
    EXPECT_TRUE(menu_->load_locked);
    Step(0.1f);
    EXPECT_FALSE(testing::Shown(*menu_animator_));
    Press(menu_->_new_game_btn);
    // Brings the time since the press to 2.4 s, just short of the delay. The next step takes it to
    // 2.6 s, when the load must be on its way.
    Step(2.3f);
    EXPECT_FALSE(loading_->already_loading_level);
    Step(0.2f);
    EXPECT_TRUE(hub_->need_to_adjust_cf2_between_scenes);
    RunLoad();
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("Diff"));  // the second press was ignored
}

// Choosing a difficulty is what opens the question, not the New button alone. Until Yes is
// pressed, neither the save file nor the stored difficulty may change.
TEST_F(MenuTest, NewGameOverAGameUnderWayAsksFirstAndNoChangesNothing) {
    // Three entries make difficulty index 2, used below, a valid choice.
    hub_->difficulityLevel.resize(3);
    hub_->current_saved_game.current_level = 4;
    hub_->SaveGameProgression(hub_->current_saved_game);
    engine::Preferences::Instance().SetInt("Diff", 0);
    const std::string saved = SavedText();

    // The second round shows that a No leaves the menu and the modal ready to ask again.
    for (int round = 0; round < 2; ++round) {
        Press(menu_->_new_game_btn);
        menu_->SetDiff(2);
        Step(0.1f);
        EXPECT_TRUE(testing::Shown(*modal_animator_));
        Press(modal_->no_button);
        Step(0.1f);
        EXPECT_FALSE(testing::Shown(*modal_animator_));
        EXPECT_FALSE(menu_->load_locked);  // usable again at once
    }
    // Waits past the 2.5 s delay, so a new game started in spite of the No answers would have
    // rewritten the save by now.
    Step(3.0f);
    EXPECT_EQ(SavedText(), saved);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("Diff", -1), 0);

    // Yes, after two No answers, starts one new game 2.5 s later.
    engine::Preferences::Instance().SetFloat("TotalTime", 60.0f);
    Press(menu_->_new_game_btn);
    menu_->SetDiff(2);
    Press(modal_->yes_button);
    // The difficulty is stored as soon as Yes is pressed. The save is still untouched at 2.4 s and
    // reset at 2.6 s, when the level reads -1 and the total time is gone.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("Diff", -1), 2);
    Step(2.4f);
    EXPECT_EQ(SavedText(), saved);
    Step(0.2f);
    EXPECT_EQ(GameProgressionRecord::FromJson(SavedText(), testing::kHeadlessScreen).current_level, -1);
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("TotalTime"));
    RunLoad();
    EXPECT_EQ(ActiveScene(), 2);
    Step(5.0f);
    EXPECT_FALSE(menu_->load_locked);
}

TEST_F(MenuTest, WithoutALevelReachedTheDifficultyChoiceStartsAtOnce) {
    // Neither -1 nor 1 counts as a game under way, so there is nothing to lose and no question to
    // ask.
    for (const int level : {-1, 1}) {
        SCOPED_TRACE(level);
        hub_->current_saved_game.current_level = level;
        // The first pass does not wait for the lock to clear by itself, so it is cleared by hand
        // or the second press might be ignored.
        menu_->load_locked = false;
        Press(menu_->_new_game_btn);
        menu_->SetDiff(1);
        Step(0.1f);
        EXPECT_FALSE(testing::Shown(*modal_animator_));
        Step(2.5f);
        EXPECT_TRUE(engine::FileExists(data_ / "savegame.json"));
        // Without this the second pass would find the first pass's file and prove nothing about
        // its own save.
        engine::DeleteFile(data_ / "savegame.json");
        RunLoad();
        EXPECT_EQ(ActiveScene(), 2);
        // Returns to the menu's scene, so that scene 2 at the end of the next pass is the result
        // of a new load.
        LoadNow(1);
    }
}

// The record does not change between the two checks. Switching the object off and on is enough to
// turn the animation flag true.
TEST_F(MenuTest, ContinueAnimationFollowsTheRecordOnceAndIsOnAfterEveryEnable) {
    EXPECT_FALSE(menu_animator_->GetBool("IsContinueEnabled"));  // a fresh record
    menu_->Object().SetActive(false);
    menu_->Object().SetActive(true);
    EXPECT_TRUE(menu_animator_->GetBool("IsContinueEnabled"));
}

// Adds a pause page and a player with input to the menu fixture. The list hidden with the HUD is
// reduced to one object, so that object's active flag tells whether the HUD is hidden.
class PauseTest : public MenuTest {
protected:
    PauseTest() {
        engine::SceneObject& page_object = world_.CreateObject("Pause", &hub_->GetTransform());
        pause_animator_ = &testing::AddPageAnimator(page_object);
        pause_ = &page_object.AddComponent<IngameMenu>();
        hub_->pauseMenu = pause_;
        hud_part_ = world_.CreateObject("Crosshair", &hub_->HUD->GetTransform());
        hub_->disable_these_in_hidden_hud_mode = {hud_part_};
        engine::SceneObject& player_object = world_.CreateObject("Player");
        player_ = &player_object.AddComponent<FPSPlayer>();
        player_->InputComponent = player_object.AddComponent<InputControl>();
        hub_->_rfpsplayer = player_;
        world_.Step(0.05f);
    }
    InputControl& Input() { return *player_->InputComponent; }

    IngameMenu* pause_ = nullptr;
    engine::Animator* pause_animator_ = nullptr;
    engine::Ref<engine::SceneObject> hud_part_;
    FPSPlayer* player_ = nullptr;
};

TEST_F(PauseTest, OpeningHidesTheHudThenShowsThePageThenStopsTime) {
    pause_->ShowUI();
    EXPECT_FALSE(hud_part_->ActiveSelf());
    EXPECT_TRUE(Input().in_pause_transition);
    Step(0.95f);
    EXPECT_FALSE(testing::Shown(*pause_animator_));
    Step(0.1f);
    EXPECT_TRUE(testing::Shown(*pause_animator_));
    EXPECT_TRUE(Input().pause_menu_activated);
    EXPECT_FLOAT_EQ(engine::GameTime().time_scale, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(engine::GameTime().time_scale, 0.0f);
    EXPECT_FALSE(Input().in_pause_transition);

    // Time, input flag and HUD must be back when the call returns. The page's animator gets a
    // further 0.1 s to hide it.
    pause_->ExitPauseMenu(false);
    EXPECT_FLOAT_EQ(engine::GameTime().time_scale, 1.0f);
    EXPECT_FALSE(Input().pause_menu_activated);
    EXPECT_TRUE(hud_part_->ActiveSelf());
    Step(0.1f);
    EXPECT_FALSE(testing::Shown(*pause_animator_));
}

struct LeaveWay {
    const char* name;
    bool game_over;
    bool to_main_menu;
};

// GoogleTest finds this by the argument's namespace and uses it to print the parameter by name in
// its messages.
void PrintTo(const LeaveWay& way, std::ostream* out) { *out << way.name; }

class PauseLeftEarlyTest : public PauseTest, public ::testing::WithParamInterface<LeaveWay> {};

// Leaves at 1.2 s, between the page appearing and the time stop. The stop already due must be
// dropped, or play would freeze at 1.5 s with no page open to resume it.
TEST_P(PauseLeftEarlyTest, LeavingWhileThePageOpensResumesPlayForGood) {
    if (GetParam().game_over) {
        pause_->StartAsGameOverMenu();
    } else {
        pause_->ShowUI();
    }
    Step(1.2f);
    pause_->ExitPauseMenu(GetParam().to_main_menu);
    EXPECT_FALSE(Input().in_pause_transition);
    EXPECT_FALSE(Input().pause_menu_activated);
    Step(0.5f);  // past the time stop that was due at 1.5 s
    EXPECT_FLOAT_EQ(engine::GameTime().time_scale, 1.0f);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, PauseLeftEarlyTest,
                         ::testing::Values(LeaveWay{"Resume", false, false}, LeaveWay{"MainMenu", false, true},
                                           LeaveWay{"ResumeAfterGameOver", true, false}),
                         [](const auto& way) { return std::string(way.param.name); });

// The load is asked for 0.5 s into the opening, so it is still running when the time stop would
// fall due at 1.5 s. Time must be at full speed once the load is over.
TEST_F(PauseTest, ALevelEndWhileThePageOpensStillLoadsTheNextLevel) {
    hub_->current_saved_game.current_level = 4;
    LoadNow(4);
    pause_->ShowUI();
    Step(0.5f);
    hub_->LoadScene(4, false, true, false);
    RunLoad();
    EXPECT_EQ(ActiveScene(), 4);
    EXPECT_FLOAT_EQ(engine::GameTime().time_scale, 1.0f);
}

TEST_F(PauseTest, GameOverPageLeavesTheLevelAndRestoresNoHud) {
    hub_->current_saved_game.current_level = 4;
    LoadNow(4);
    pause_->StartAsGameOverMenu();
    Step(1.6f);
    // The same call that resumes play from an ordinary pause here starts a load, because the page
    // was opened as game over. The HUD stays hidden, the game-over mark is cleared and no save
    // file is written.
    pause_->ExitPauseMenu(false);
    EXPECT_FALSE(hud_part_->ActiveSelf());
    EXPECT_FALSE(pause_->is_game_over_menu);
    RunLoad();
    EXPECT_EQ(ActiveScene(), 4);
    EXPECT_FALSE(engine::FileExists(data_ / "savegame.json"));
}

}  // namespace
}  // namespace kestro
