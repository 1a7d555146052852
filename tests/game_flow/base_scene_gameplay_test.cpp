/*
 * Drives the level driver's single steps by hand: restoring a checkpoint, equipping the player,
 * handling death and the level end, applying the graphic setting and saving progress. The hub
 * holds the saved record, the player and the menus that these steps read and change, so each test
 * prepares the hub, calls one driver method and looks at the hub, the player or the file. Some
 * effects are delayed, and for those the tests step to just before and just after the moment they
 * are due.
 */
#include "game_flow/base_scene_gameplay.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/persistence/preferences.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/antialiasing.h"
#include "engine/render/filters/bloom.h"
#include "engine/ui/text.h"
#include "game_flow/score_manager.h"
#include "game_flow/ui/ingame_menu.h"
#include "game_flow/ui/subtite_lang.h"
#include "level_fixture.h"
#include "player/player_weapons.h"

namespace kestro {
namespace {

// A driver whose own level start does not run, so each step is driven by the test.
class DriverTest : public testing::LevelTest {
protected:
    // The hub needs a score manager of its own, as the death test sets and reads the kill count
    // there.
    DriverTest() : driver_(Make<BaseSceneGameplay>("Level")) {
        driver_.SetEnabled(false);
        hub_->scoreManager = hub_->Object().AddComponent<ScoreManager>();
    }

    BaseSceneGameplay& driver_;
};

TEST_F(DriverTest, TheCheckpointRestorePlacesThePlayerAndTheVitalsFollowASecondLater) {
    // The first three numbers are the position, which is the one the first two cases expect the
    // player at.
    const CheckpointData at_a(3, 1, 7, 0, 0.7071068f, 0, 0.7071068f, 1234);
    const struct {
        const char* name;
        int saved_level;
        CheckpointData checkpoint;
        float saved_health;
        engine::Vector3 position;
        float health;
    } cases[] = {
        {"this level, a checkpoint", kLevel, at_a, 80, {3, 1, 7}, 80},
        {"saved health 0", kLevel, at_a, 0, {3, 1, 7}, 100},
        {"no checkpoint yet", kLevel, GameProgressionRecord::ReturnRawCheckpoint(), 80, {0, 1, 0}, 80},
        {"another level", kLevel + 1, at_a, 80, {0, 1, 0}, 100},
    };
    // Each pass puts the player back to full health, no thirst and {0, 1, 0}, so a value that
    // differs afterwards came from the record. A record of another level must change none of them.
    // A record without a checkpoint still restores the vitals but leaves the player in place, and
    // a saved health of 0 is passed over so that the player does not come back dead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player_->GetTransform().SetPosition({0, 1, 0});
        player_->hitPoints = 100;
        player_->thirstPoints = 0;
        GameProgressionRecord& record = hub_->current_saved_game;
        record.current_level = c.saved_level;
        record.last_checkpoint = c.checkpoint;
        record.p_health = PlayerHealth(c.saved_health);
        record.p_thirst = PlayerThirst(30);
        driver_.RestoreCheckpoint();
        EXPECT_EQ(player_->GetTransform().Position(), c.position);
        // The position is set during the call, but the vitals only after a second: unchanged at
        // 0.9 s, restored at 1.1 s.
        Step(0.9f);
        EXPECT_FLOAT_EQ(player_->hitPoints, 100.0f);
        Step(0.2f);
        EXPECT_FLOAT_EQ(player_->hitPoints, c.health);
        // Thirst depends on the level alone, so it comes back even where the saved health of 0 is
        // ignored.
        EXPECT_FLOAT_EQ(player_->thirstPoints, c.saved_level == kLevel ? 30.0f : 0.0f);
    }
}

TEST_F(DriverTest, WithoutAPlayerTheRestoreEndsWithItsMessage) {
    // With the hub's reference empty, the restore has to log and return before it touches the
    // player.
    hub_->_rfpsplayer.Reset();
    engine::LogCapture log;
    driver_.RestoreCheckpoint();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "why the player is null, man??"));
}

TEST_F(DriverTest, TheFirstEquippedRecordSelectsItsWeaponByListIndex) {
    PlayerWeapons& weapons = player_->Object().AddComponent<PlayerWeapons>();
    player_->PlayerWeaponsComponent = weapons;
    // The first record is not equipped and the other two are, so the search must stop at the
    // middle one. That record starts with 2 while weapon 3 ends up selected, so the number in a
    // record is not itself the index into the weapon list.
    hub_->current_saved_game.weapon_record = {WeaponRecord(0, 1, 0, true, false), WeaponRecord(2, 1, 8, true, true),
                                              WeaponRecord(4, 1, 0, true, true)};
    driver_.Update_n_Equip_Player();
    EXPECT_EQ(weapons.Selected(), 3);
}

TEST_F(DriverTest, DeathStopsFiringAtOnceCountsThePlayTimeAndShowsTheGameOverPage) {
    engine::SceneObject& page = world_.CreateObject("PausePage", &hub_->Main_UI->GetTransform());
    hub_->pauseMenu = page.AddComponent<IngameMenu>();
    hub_->can_player_fire = true;
    // The two seconds stepped below are added to this stored total, so it should come to about
    // 102; the check at 101.9 leaves room for rounding.
    engine::Preferences::Instance().SetFloat("TotalTime", 100.0f);
    hub_->scoreManager->killAmounts = 2;
    Step(2.0f);

    driver_.OnCharacterDeath();
    EXPECT_FALSE(hub_->can_player_fire);
    EXPECT_GT(engine::Preferences::Instance().GetFloat("TotalTime"), 101.9f);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("Kill"), 2);
    EXPECT_EQ(hub_->scoreManager->killAmounts, 0);  // the next attempt counts from 0
    // The game over page is due about 3.5 s after the death: not yet at 3.4 s, shown at 3.6 s.
    Step(3.4f);
    EXPECT_FALSE(hub_->pauseMenu->is_game_over_menu);
    Step(0.2f);
    EXPECT_TRUE(hub_->pauseMenu->is_game_over_menu);
}

// The next level is worked out from the current one, so a second run would skip a level, both in
// memory and in the file.
TEST_F(DriverTest, TheLevelEndsOnceHoweverOftenItIsEnded) {
    driver_.OnEndScene();
    driver_.OnEndScene();  // a second end trigger in the same frame
    EXPECT_EQ(hub_->current_saved_game.current_level, kLevel + 1);
    EXPECT_EQ(SavedRecord().current_level, kLevel + 1);
}

TEST_F(DriverTest, TheGraphicSettingKeepsOneQualityVariantAndItsRowSwitchesTheCameraEffects) {
    hub_->qualitySettings.resize(3);
    // Rows 0 and 2 switch the effects on and row 1 is left as it is, so HIGH, the one setting
    // expected without effects, has to be reading row 1.
    hub_->qualitySettings[0].bloomOptimizedEnabled = true;
    hub_->qualitySettings[2].bloomOptimizedEnabled = true;
    engine::SceneObject& camera = world_.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::Bloom& bloom = camera.AddComponent<engine::Bloom>();
    engine::Antialiasing& antialiasing = camera.AddComponent<engine::Antialiasing>();
    // VERYHIGH and VERYLOW have no variant of their own and keep the medium one.
    const struct {
        Graphic_Setting setting;
        const char* kept;
        bool effects;
    } cases[] = {
        {Graphic_Setting::LOW, "low", true},
        {Graphic_Setting::HIGH, "high", false},
        {Graphic_Setting::MEDIUM, "med", true},
        {Graphic_Setting::VERYHIGH, "med", true},
        {Graphic_Setting::VERYLOW, "med", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        driver_.low_q = world_.CreateObject("low");
        driver_.med_q = world_.CreateObject("med");
        driver_.high_q = world_.CreateObject("high");
        // Both effects start out opposite to what is expected, so a driver that leaves them alone
        // fails.
        bloom.SetEnabled(!c.effects);
        antialiasing.SetEnabled(!c.effects);
        hub_->current_saved_game.game_settings.graphic_setting = c.setting;
        driver_.AdjustGameSettings();
        // The variants that are not kept are gone only after a step, so the lookup by name has to
        // wait for it.
        Step(0.05f);
        for (const char* name : {"low", "med", "high"})
            EXPECT_EQ(world_.FindByName(name) != nullptr, std::string(name) == c.kept) << name;
        EXPECT_EQ(bloom.Enabled(), c.effects);
        EXPECT_EQ(antialiasing.Enabled(), c.effects);
        // The survivor is removed as well; otherwise the next pass could find it by name next to
        // the new ones.
        engine::Destroy(world_.FindByName(c.kept));
        Step(0.05f);
    }
}

TEST_F(DriverTest, EachNewDriverPicksTheSubtitleFontByLanguage) {
    engine::Text& line = world_.CreateObject("Subtitle", &hub_->HUD->GetTransform()).AddComponent<engine::Text>();
    hub_->subText = line;
    hub_->persianFont = "persian_font";
    hub_->engFont = "english_font";
    const struct {
        const char* language;
        const char* font;
    } cases[] = {
        {"Persian", "persian_font"}, {"Arabic", "persian_font"}, {"English", "english_font"}, {"", "english_font"}};
    for (const auto& c : cases) {
        auto language = std::make_shared<SubtiteLang>();
        language->SetName(c.language);
        hub_->subtiteLang = std::string(c.language).empty() ? nullptr : language;
        // The font has to be chosen while the driver is being made, since it is disabled right
        // after and no frame runs.
        Make<BaseSceneGameplay>("Another level").SetEnabled(false);
        EXPECT_EQ(line.font, c.font) << c.language;
        // The hub's default font has to follow the same choice, so that it agrees with the
        // subtitle line.
        EXPECT_EQ(hub_->defFont, c.font);
    }
}

TEST_F(DriverTest, APlayedLevelSavesTheVitalsAndScrapAndAMenuSaveLeavesThemAlone) {
    player_->hitPoints = 55;
    player_->thirstPoints = 12;
    player_->scrapsAmount = 7;
    ASSERT_TRUE(hub_->SaveGameProgression(hub_->current_saved_game));
    GameProgressionRecord saved = SavedRecord();
    EXPECT_FLOAT_EQ(saved.p_health.health_status, 55.0f);
    EXPECT_FLOAT_EQ(saved.p_thirst.thirst_status, 12.0f);
    EXPECT_EQ(saved.current_scrap, 7);

    // This flag decides whether a save reads the player. With it off, the 20 set next must not
    // reach the file, which still has to say 55 from the first save.
    hub_->scene_is_being_played = false;
    player_->hitPoints = 20;
    ASSERT_TRUE(hub_->SaveGameProgression(hub_->current_saved_game));
    EXPECT_FLOAT_EQ(SavedRecord().p_health.health_status, 55.0f);
}

}  // namespace
}  // namespace kestro
