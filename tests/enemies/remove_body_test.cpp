/*
 * Checks what a dead body leaves behind: a dropped item, arrows that can be picked up again, and a
 * death particle taken from the pool. Corpse builds each body with two one-second delays, and
 * tests that wait run just past the moment they look at, 1.1 s for the particle and 2.2 s for the
 * removal. Tests that use a pool put it in the hub before the body is made.
 */
#include <gtest/gtest.h>

#include "damage_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "enemies/zombie_death_particle.h"
#include "game_flow/object_pool.h"
#include "player/weapons/arrow_object.h"

namespace kestro::testing {
namespace {

class RemoveBodyTest : public DamageTest {
protected:
    // A corpse whose timer runs from now: 1 s to the particle, 1 s more to the removal.
    RemoveBody& Corpse(const char* name = "Corpse") {
        // The delays are set before the timer is switched on, so it never starts on its default
        // times.
        world_.BeginConstruction();
        engine::SceneObject& body = world_.CreateObject(name);
        RemoveBody& timer = body.AddComponent<RemoveBody>();
        timer.bodyStayTime = 1.0f;
        timer.remove_zombie_body_after = 1.0f;
        world_.EndConstruction();
        return timer;
    }
};

TEST_F(RemoveBodyTest, AboutOneCorpseInFiveDropsItsItem) {
    // The fixed seed makes the draws repeatable. One in five of 500 is 100 drops, and the bounds
    // of 70 and 130 lie more than three standard deviations (about 9 each) away.
    engine::Random::Seed(7);
    RemoveBody& timer = Corpse();
    // The template holds a single object, so each drop raises the world's count by exactly one.
    timer.dropObject = BareTemplate("Drop");
    // Counted by the copies the drops leave behind.
    const size_t before = world_.ObjectCount();
    for (int i = 0; i < 500; ++i) timer.DropItem();
    const size_t drops = world_.ObjectCount() - before;
    EXPECT_GT(drops, 70u);
    EXPECT_LT(drops, 130u);
}

TEST_F(RemoveBodyTest, StuckArrowsBecomePickupsWhenTheBodyGoes) {
    RemoveBody& timer = Corpse();
    world_.BeginConstruction();
    // As a child of the corpse, the arrow would be destroyed with it if it were not detached
    // first. The checks on arrow_object after the removal depend on that.
    engine::SceneObject& arrow_object = world_.CreateObject("Arrow", &timer.GetTransform());
    arrow_object.SetLayer(ArrowObject::kStuckLayer);
    arrow_object.AddComponent<engine::Rigidbody>().is_kinematic = true;
    arrow_object.AddComponent<ArrowObject>();
    world_.EndConstruction();
    const engine::Ref<engine::SceneObject> body = timer.Object();
    Run(2.2f);
    EXPECT_FALSE(body);
    EXPECT_EQ(arrow_object.GetTransform().Parent(), nullptr);
    // Back on layer 0 and no longer kinematic, the arrow is an ordinary loose object that physics
    // moves again.
    EXPECT_EQ(arrow_object.Layer(), 0);
    EXPECT_FALSE(arrow_object.GetComponent<engine::Rigidbody>()->is_kinematic);
}

TEST_F(RemoveBodyTest, ADeathParticleMissingFromThePoolIsNamedAndTheBodyStillGoes) {
    world_.BeginConstruction();
    engine::SceneObject& yard = world_.CreateObject("dirt_yard");
    // The pool gets a yard but no templates, so the request for a death particle has nothing to
    // find.
    auto& pool = world_.CreateObject("pool").AddComponent<ObjectPool>();
    pool.dirt_yard = yard.GetTransform();
    world_.EndConstruction();
    hub_->pool = pool;
    engine::LogCapture log;
    RemoveBody& timer = Corpse("Zombie7");
    timer.center_transform = timer.GetTransform();
    const engine::Ref<engine::SceneObject> body = timer.Object();
    Run(2.2f);
    EXPECT_FALSE(body);
    EXPECT_TRUE(log.ContainsPrefix(engine::LogLevel::Error, "RemoveBody on 'Zombie7': "));
    // Exactly one error: the missing particle is reported once, not again on each frame until the
    // body goes.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RemoveBodyTest, TheBloodParticleGoesBackUnderItsOwnName) {
    world_.BeginConstruction();
    engine::SceneObject& yard = world_.CreateObject("dirt_yard");
    engine::SceneObject& blood = world_.CreateTemplate("ChoochakBlood");
    blood.AddComponent<engine::ParticleSystemComponent>();
    blood.AddComponent<ZombieDeathParticle>();
    auto& pool = world_.CreateObject("pool").AddComponent<ObjectPool>();
    pool.dirt_yard = yard.GetTransform();
    pool.objectsToAdd = {blood};
    world_.EndConstruction();
    hub_->pool = pool;
    RemoveBody& timer = Corpse();
    timer.isBlood = true;
    timer.center_transform = timer.GetTransform();
    Run(1.1f);
    ASSERT_TRUE(timer.ps);
    // Stopped by hand, so the particle's end does not depend on how long its effect would play.
    timer.ps->Stop(true);
    Run(3.5f);
    // The pool's key is the template's name in lower case. The particle must return under that key
    // and not under the general one checked next.
    EXPECT_EQ(pool.availableItems->at("choochakblood").size(), 1u);
    EXPECT_EQ(pool.availableItems->count("zombie_death_particle"), 0u);
}

}  // namespace
}  // namespace kestro::testing
