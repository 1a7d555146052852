// The interactable's highlight: lent by the pool while the player is near, given back when they leave.
#include <gtest/gtest.h>

#include "engine/render/particles/particle_system_component.h"
#include "game_flow/object_pool.h"
#include "level_fixture.h"
#include "levels/base_interactable.h"

namespace kestro {
namespace {

// Feeds enter and exit calls straight to an interactable and reads the outcome from both ends: the
// pool's parked count and the child hanging under the interactable. The constructor hangs a pool
// with one highlight template on the hub, then builds the interactable on a trigger volume and
// runs a frame so it has started. The tests share that single highlight, so a count of one means
// it is parked and zero means it is lent out.
class BaseInteractableTest : public testing::LevelTest {
protected:
    BaseInteractableTest() {
        engine::SceneObject& highlight = world_.CreateTemplate("highlight_pickup");
        highlight.AddComponent<engine::ParticleSystemComponent>();
        // Holding construction open lets the yard and the list of templates be filled in before
        // the pool starts.
        world_.BeginConstruction();
        engine::SceneObject& holder = world_.CreateObject("Pool");
        pool_ = &holder.AddComponent<ObjectPool>();
        pool_->dirt_yard = world_.CreateObject("Yard", &holder.GetTransform()).GetTransform();
        pool_->objectsToAdd = {highlight};
        world_.EndConstruction();
        hub_->pool = pool_;

        engine::SceneObject& volume = Volume("Note");
        volume.GetTransform().SetPosition({2.0f, 1.0f, 3.0f});
        interactable_ = &volume.AddComponent<BaseInteractable>();
        Started();
    }
    size_t Parked() const { return pool_->availableItems->at("highlight_pickup").size(); }

    ObjectPool* pool_ = nullptr;
    BaseInteractable* interactable_ = nullptr;
};

TEST_F(BaseInteractableTest, TheHighlightFloatsAboveWhileThePlayerIsNear) {
    ASSERT_EQ(Parked(), 1u);
    interactable_->OnTriggerEnter(*stranger_);
    EXPECT_EQ(Parked(), 1u);
    interactable_->OnTriggerEnter(*player_);
    interactable_->OnTriggerEnter(*player_);  // a second entry takes no second highlight
    EXPECT_EQ(Parked(), 0u);
    ASSERT_EQ(interactable_->GetTransform().ChildCount(), 1);
    // This reference is used again after the exit: giving the highlight back switches it off and
    // unparents it, but does not destroy it.
    engine::SceneObject& shown = interactable_->GetTransform().GetChild(0)->Object();
    EXPECT_TRUE(shown.ActiveSelf());
    // The volume stands at height 1.0, so the highlight hangs 0.55 above it with x and z
    // unchanged.
    EXPECT_EQ(shown.GetTransform().Position(), engine::Vector3(2.0f, 1.55f, 3.0f));

    interactable_->OnTriggerExit(*player_);
    EXPECT_EQ(Parked(), 1u);
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_EQ(interactable_->GetTransform().ChildCount(), 0);
}

TEST_F(BaseInteractableTest, LeftAfterTheFirstEncounterItGoesAtOnce) {
    interactable_->destroyed_after_first_encounter = true;
    const engine::Ref<engine::SceneObject> note(interactable_->Object());
    interactable_->OnTriggerEnter(*player_);
    interactable_->OnTriggerExit(*player_);
    // The frame lets the destruction take effect, after which the Ref tests false.
    Step(0.05f);
    EXPECT_FALSE(note);
}

}  // namespace
}  // namespace kestro
