/*
 * Follows a trigger that brings up the HUD when the player walks in. The trigger removes itself
 * after a second, while the bring-up waits on the hub until the loading screen reports success,
 * then shows the HUD and gives input and firing back.
 */
#include "game_flow/bring_up_hud.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "hub_fixture.h"
#include "player/fps_player.h"

namespace kestro {
namespace {

class BringUpHUDTest : public testing::HubTest {};

TEST_F(BringUpHUDTest, TheTriggerGoesAfterASecondButTheHudStillComesUpLater) {
    MakeHub();
    LoadNow(4);
    hub_->current_saved_game.current_level = 4;
    loading_->loaded_lastScene_successfully = false;  // the loading screen still holds the picture
    engine::SceneObject& player_object = world_.CreateObject("Player");
    player_object.SetTag("Player");
    auto& player = player_object.AddComponent<FPSPlayer>();
    player.InputComponent = player_object.AddComponent<InputControl>();
    player.MouseLookComponent = player_object.AddComponent<SmoothMouseLook>();
    // Input starts off, so finding it on at the end proves that the bring-up ran.
    player.InputComponent->SetEnabled(false);
    hub_->_rfpsplayer = player;
    auto& body = player_object.AddComponent<engine::BoxCollider>();
    engine::SceneObject& stranger = world_.CreateObject("Crate");
    auto& crate = stranger.AddComponent<engine::BoxCollider>();

    world_.BeginConstruction();
    engine::SceneObject& trigger_object = world_.CreateObject("HUD trigger");
    // The collider is left as an ordinary one; the trigger component has to turn it into a trigger
    // itself.
    auto& box = trigger_object.AddComponent<engine::BoxCollider>();
    auto& trigger = trigger_object.AddComponent<BringUpHUD>();
    world_.EndConstruction();
    Step(0.05f);
    EXPECT_TRUE(box.is_trigger);

    // The handle turns false once the object is destroyed. After that neither trigger nor box may
    // be used.
    const engine::Ref<engine::SceneObject> handle(trigger_object);
    trigger.OnTriggerEnter(crate);
    Step(1.1f);
    EXPECT_TRUE(handle);  // only the player counts

    trigger.OnTriggerEnter(body);
    Step(1.1f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(hub_->HUD->ActiveSelf());
    // The hub runs the bring-up, so it outlives the trigger.
    loading_->loaded_lastScene_successfully = true;
    // One short step is enough here, as the wait was already under way and only the loading flag
    // held it up.
    Step(0.05f);
    EXPECT_TRUE(hub_->HUD->ActiveSelf());
    EXPECT_TRUE(player.InputComponent->Enabled());
    EXPECT_TRUE(hub_->can_player_fire);
}

}  // namespace
}  // namespace kestro
