// The hub's HUD services on a hub with a small HUD.
#include <gtest/gtest.h>

#include "engine/input/touch_button.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/color_lookup.h"
#include "engine/render/lights/render_settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"
#include "hub_fixture.h"
#include "page_animator.h"
#include "player/fps_player.h"
#include "player/health_circle.h"

namespace kestro {
namespace {

using testing::HubTest;

// Fixture with one object for each HUD piece the tests look at, all parented to the hub's HUD
// root. It keeps pointers to the pieces the hub is expected to switch, so a test calls the hub and
// reads the result from the object itself.
class HudTest : public HubTest {
protected:
    // MakeHub has to run first, since the HUD root used as parent belongs to the hub it makes. The
    // HUD is switched on last, once the pieces are wired, and one frame runs before a test body
    // starts.
    HudTest() {
        hub_ = &MakeHub();
        engine::Transform* hud = &hub_->HUD->GetTransform();
        const auto make = [&](const char* name) -> engine::SceneObject& { return world_.CreateObject(name, hud); };
        fade_ = &make("Fade").AddComponent<engine::Image>();
        hub_->fadeImage = fade_;
        hub_->subBg = make("SubBg");
        hub_->subText = make("SubText").AddComponent<engine::Text>();
        hub_->subTextInteract = make("Interact").AddComponent<engine::Text>();
        hidden_ = make("Hidden in hidden mode");
        hub_->disable_these_in_hidden_hud_mode = {hidden_};
        animation_only_ = make("Off in animation levels");
        hub_->disable_these_in_animation_level = {animation_only_};
        hub_->animation_levels = {5};
        hub_->map_button = make("Map");
        hub_->carried_weapon_panel = make("Carried");
        hub_->autoAimButton = make("AutoAim");
        hub_->maxPayneMode = make("SlowMotion");
        engine::SceneObject& ring_object = make("Ring");
        ring_ = &testing::AddPageAnimator(ring_object);
        hub_->health_circle = ring_object.AddComponent<Health_circle>();
        for (int i = 0; i < 4; ++i) hub_->posDetectorEnemy.emplace_back(make("Marker").AddComponent<engine::Image>());
        // Entry 0 allows both slow motion and auto aim, and diffLevel selects it. That is why a
        // restore in level 3 is expected to bring both buttons back.
        hub_->difficulityLevel = {{.isMaxPayneMode = true, .isOnAutoAim = true}, {}};
        hub_->diffLevel = 0;
        hub_->HUD->SetActive(true);
        world_.Step(0.05f);
    }

    // The pieces ToggleHiddenHUDMode switches, in one row.
    struct HudState {
        // The expected rows in the test table are filled by position, so a change of order here
        // silently changes what each row means.
        bool hidden_list, map, ring, carried, auto_aim, slow_motion, animation_only;
        bool operator==(const HudState&) const = default;
    };
    // Runs a short frame before reading, because the ring's state comes from its animator while
    // the other pieces are read from their own active flags.
    HudState State() {
        world_.Step(0.02f);
        return {hidden_->ActiveSelf(), hub_->map_button->ActiveSelf(), testing::Shown(*ring_),
                hub_->carried_weapon_panel->ActiveSelf(), hub_->autoAimButton->ActiveSelf(),
                hub_->maxPayneMode->ActiveSelf(), animation_only_->ActiveSelf()};
    }

    // Kept out of the constructor so that a test can call the hub while it still has no player.
    // The hub knows the player from the assignment to _rfpsplayer on.
    FPSPlayer& MakePlayer() {
        engine::SceneObject& object = world_.CreateObject("Player");
        auto& player = object.AddComponent<FPSPlayer>();
        player.InputComponent = object.AddComponent<InputControl>();
        player.MouseLookComponent = object.AddComponent<SmoothMouseLook>();
        hub_->_rfpsplayer = player;
        return player;
    }

    engine::Image* fade_ = nullptr;
    engine::Ref<engine::SceneObject> hidden_;
    engine::Ref<engine::SceneObject> animation_only_;
    engine::Animator* ring_ = nullptr;
};

// Runs the rows in order on one hub, so map, ring and carried panel enter each row as the row
// before left them. The cutscene row leaves map and ring off and the look-at row expects them on:
// a hide whose remove flag is false must switch its piece on, not just leave it alone.
TEST_F(HudTest, HiddenModeSwitchesExactlyWhatItsFlagsSay) {
    const struct {
        const char* name;
        int level;
        bool show, no_weapons, no_map, no_ring;
        HudState expected;
    } cases[] = {
        {"hide, keep everything offered", 3, false, false, false, false, {false, true, true, true, false, false, true}},
        {"cutscene hide", 3, false, true, true, true, {false, false, false, false, false, false, true}},
        {"look-at hide", 3, false, true, false, false, {false, true, true, false, false, false, true}},
        {"restore ignores the remove flags", 3, true, true, true, true, {true, true, true, true, true, true, true}},
        {"restore in an animation level", 5, true, true, false, false, {true, true, true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two buttons start off, so a true afterwards proves the call switched them on. The
        // animation-level object starts on, so the false in the level 5 row proves it was switched
        // off, and the true in the hide rows that a hide leaves it alone.
        hub_->autoAimButton->SetActive(false);
        hub_->maxPayneMode->SetActive(false);
        animation_only_->SetActive(true);
        hub_->current_saved_game.current_level = c.level;
        hub_->ToggleHiddenHUDMode(c.show, c.no_weapons, c.no_map, c.no_ring);
        EXPECT_EQ(State(), c.expected);
    }
}

// Covers the order where the HUD is hidden before a player exists. The crosshair is expected off
// one frame after the player has been made known to the hub.
TEST_F(HudTest, RestoringTheHudPausesLookAndInputForHalfASecondAndSetsTheCrosshair) {
    hub_->ToggleHiddenHUDMode(false, true, true, true);  // no player yet: the crosshair waits
    FPSPlayer& player = MakePlayer();
    world_.Step(0.05f);
    EXPECT_FALSE(player.crosshairEnabled);

    // The second round restores a HUD that is already showing, and look and input must still pause
    // and return. The checks at 0.4 s and 0.6 s lie on either side of the half second.
    for (int round = 0; round < 2; ++round) {
        hub_->ToggleHiddenHUDMode(true, true, false, false);
        EXPECT_FALSE(player.InputComponent->Enabled());
        Step(0.4f);
        EXPECT_FALSE(player.MouseLookComponent->Enabled());
        Step(0.2f);
        EXPECT_TRUE(player.InputComponent->Enabled());
        EXPECT_TRUE(player.MouseLookComponent->Enabled());
        EXPECT_TRUE(player.crosshairEnabled);
    }
}

// No frame runs between the calls and the checks, so the whole fade must happen inside the call.
// The object starts inactive because a fade-in has to switch it on, and a finished fade-out
// switches it off again.
TEST_F(HudTest, FadesOfNoTimeApplyInTheSameFrame) {
    fade_->Object().SetActive(false);
    hub_->FadeInImage(0.0f);
    EXPECT_TRUE(fade_->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(fade_->color.a, 1.0f);
    hub_->FadeOutImage(0.0f);
    EXPECT_FLOAT_EQ(fade_->color.a, 0.0f);
    EXPECT_FALSE(fade_->Object().ActiveSelf());
}

TEST_F(HudTest, TimedFadesReachTheirTargetExactly) {
    hub_->FadeInImage(1.0f);
    Step(0.5f);
    // The tolerance is a little over one frame: 0.05 s of a 1 s fade moves alpha by 0.05. The end
    // values are compared without such slack, so a fade must land on its target and not one step
    // short or past it.
    EXPECT_NEAR(fade_->color.a, 0.5f, 0.06f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(fade_->color.a, 1.0f);
    hub_->FadeOutImage(2.0f);
    Step(2.1f);
    EXPECT_FLOAT_EQ(fade_->color.a, 0.0f);
    EXPECT_FALSE(fade_->Object().ActiveSelf());
}

// The first line would end at 2 s, the second is shown at 1 s and ends at 4 s, and the interact
// line ends at 1.5 s. The checks at 2.5 s and 4.1 s show that an older timer must not clear a
// newer line or the background behind it.
TEST_F(HudTest, ASubtitleClearsAfterItsTimeAndALaterOneKeepsItsOwn) {
    hub_->ShowSubtitle("first", 2.0f);
    EXPECT_TRUE(hub_->subBg->ActiveSelf());
    Step(1.0f);
    hub_->ShowSubtitle("second", 3.0f);
    hub_->ShowSubtitleInteract("use", 0.5f);
    Step(1.5f);  // the first line's timer has run out
    EXPECT_EQ(hub_->subText->text, "second");
    EXPECT_TRUE(hub_->subBg->ActiveSelf());
    EXPECT_EQ(hub_->subTextInteract->text, "");
    Step(1.6f);
    EXPECT_EQ(hub_->subText->text, "");
    EXPECT_FALSE(hub_->subBg->ActiveSelf());
    hub_->ShowSubtitle("third", 1.0f);  // the background comes back with the next line
    EXPECT_TRUE(hub_->subBg->ActiveSelf());
}

TEST_F(HudTest, BloodAndPoisonFlashStepEveryFiftyMilliseconds) {
    for (const bool blood : {true, false}) {
        SCOPED_TRACE(blood);
        // Each pass gets its own image, so the poison pass starts from a colour the blood pass has
        // not touched.
        engine::Image& flash = world_.CreateObject("Flash", &hub_->HUD->GetTransform()).AddComponent<engine::Image>();
        (blood ? hub_->bloodScreenImage : hub_->poisnScreenImage) = flash;
        hub_->BloodScreenEffects(blood);
        // The first sample is taken before any frame runs, so the call itself must set alpha to
        // 0.1.
        std::vector<float> alphas{flash.color.a};
        for (int i = 0; i < 10; ++i) {
            world_.Step(0.05f);
            alphas.push_back(flash.color.a);
        }
        // Alpha climbs by 0.2 a frame to 0.9 at the fourth, falls back to 0.1 at the eighth and is
        // 0 at the ninth. The last sample checks that it stays at 0.
        const std::vector<float> expected{0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.7f, 0.5f, 0.3f, 0.1f, 0.0f, 0.0f};
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-6f) << i;
        EXPECT_EQ(flash.color.r, blood ? 1.0f : 0.0f);
        EXPECT_EQ(flash.color.g, blood ? 0.0f : 1.0f);
    }
}

// The second call comes at 1.5 s and the marker must be off at 2.1 s, so showing it again does not
// extend its time. Index 7 lies outside the four markers and must do no harm.
TEST_F(HudTest, AnAttackMarkerShownTwiceGoesOffWithTheFirstTimer) {
    engine::SceneObject& right = hub_->posDetectorEnemy[1]->Object();
    hub_->ShowDirectionEnemyAttack(1);
    Step(1.5f);
    hub_->ShowDirectionEnemyAttack(1);
    hub_->ShowDirectionEnemyAttack(7);  // no such marker: ignored
    EXPECT_TRUE(right.ActiveSelf());
    Step(0.6f);
    EXPECT_FALSE(right.ActiveSelf());
}

// True dims the button to alpha 0.1 and blocks direct presses, and false undoes both. The last
// check compares the whole colour, not just its alpha.
TEST_F(HudTest, DimmedButtonsCannotBePressedDirectly) {
    engine::TouchButton& run = world_.CreateObject("Run").AddComponent<engine::TouchButton>();
    hub_->runTouchButton = run;
    hub_->RnuThirstEffect(true);
    EXPECT_FALSE(run.directly_pressable);
    EXPECT_FLOAT_EQ(run.neutral_color.a, 0.1f);
    hub_->RnuThirstEffect(false);
    EXPECT_TRUE(run.directly_pressable);
    EXPECT_EQ(run.neutral_color, engine::Color(1.0f));
}

// The flag and the effect can disagree here. An ordinary press sets both, the forced call disables
// the lookup but leaves the flag true, the next press turns the flag to false with the lookup
// still off, and the one after that brings the effect back.
TEST_F(HudTest, ForcedNightVisionOffKeepsTheFlagSoTheNextPressOnlyFlipsItBack) {
    engine::SceneObject& camera = world_.CreateObject("Camera");
    engine::ColorLookup& lut = camera.AddComponent<engine::ColorLookup>();
    lut.SetEnabled(false);
    hub_->nightVisionLut = lut;
    hub_->darkThemeNightVision = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);
    hub_->lightThemeNightVision = engine::Color(0.2f, 0.9f, 0.2f, 1.0f);

    hub_->NightVisionToggle(false);  // not owned yet
    EXPECT_FALSE(hub_->_isActiveNightVision);
    hub_->hasNightVision = true;
    hub_->NightVisionToggle(false);
    EXPECT_TRUE(lut.Enabled());
    EXPECT_EQ(engine::RenderSettings::ambient_light, hub_->lightThemeNightVision);
    hub_->NightVisionToggle(true);  // under water
    EXPECT_FALSE(lut.Enabled());
    EXPECT_TRUE(hub_->_isActiveNightVision);
    hub_->NightVisionToggle(false);
    EXPECT_FALSE(lut.Enabled());
    EXPECT_EQ(engine::RenderSettings::ambient_light, hub_->darkThemeNightVision);
    hub_->NightVisionToggle(false);
    EXPECT_TRUE(lut.Enabled());
    // The ambient light is global state and would otherwise carry over into later tests in the
    // same process.
    engine::RenderSettings::Reset();
}

TEST_F(HudTest, OverlappingFarClipSwitchesComeBackToTheFirstFarClip) {
    engine::SceneObject& object = world_.CreateObject("Main Camera");
    // The hub is given no reference to this camera, so the tag is what marks it as the main one.
    object.SetTag("MainCamera");
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.far_clip_plane = 300.0f;
    hub_->CameraSwitchFarZero(false);  // nothing saved yet
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 300.0f);
    hub_->CameraSwitchFarZero(true);
    // The second switch finds the far clip already at 1. If it saved that value, the restore would
    // give 1 instead of 300. One restore is enough after two switches, so they are not counted.
    hub_->CameraSwitchFarZero(true);
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 1.0f);
    hub_->CameraSwitchFarZero(false);
    EXPECT_FLOAT_EQ(camera.far_clip_plane, 300.0f);
}

// The first door must open inside the call and the second one interval later. The step of 1.05 s
// is one frame longer than the 1 s interval.
TEST_F(HudTest, ObjectListsSwitchOneByOneAndPickupButtonsCopyTheirTemplate) {
    std::vector<engine::Ref<engine::SceneObject>> doors{world_.CreateObject("A"), world_.CreateObject("B")};
    for (auto& door : doors) door->SetActive(false);
    hub_->ActivateObjects(doors, 1.0f);
    EXPECT_TRUE(doors[0]->ActiveSelf());
    EXPECT_FALSE(doors[1]->ActiveSelf());
    Step(1.05f);
    EXPECT_TRUE(doors[1]->ActiveSelf());

    engine::SceneObject& list = world_.CreateObject("Pickups", &hub_->HUD->GetTransform());
    engine::SceneObject& button_template = world_.CreateTemplate("PickupButton");
    auto& prefab = button_template.AddComponent<ItemPickupEvent>();
    // The template's image is set here but its imageToFade is not, yet the copy is required to
    // have both.
    prefab.image = button_template.AddComponent<engine::Image>();
    hub_->itemPickupEventPrefab = prefab;
    hub_->contentParentItemsView = list.GetTransform();
    auto sprite = std::make_shared<engine::Asset>();
    const auto made = hub_->ItemIndicatorEvent(sprite);
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->image);
    ASSERT_TRUE(made->imageToFade);
    // The result must be a new object under the list, carrying the sprite passed in, and the hub
    // must record it in itemPickupEventButton.
    EXPECT_NE(made, &prefab);
    EXPECT_EQ(made->GetTransform().Parent(), &list.GetTransform());
    EXPECT_EQ(made->image->sprite, sprite);
    ASSERT_EQ(hub_->itemPickupEventButton.size(), 1u);
    // The copy pulses between its two alphas.
    Step(0.5f);
    EXPECT_NEAR(made->imageToFade->color.a, 0.3f, 0.02f);
}

}  // namespace
}  // namespace kestro
