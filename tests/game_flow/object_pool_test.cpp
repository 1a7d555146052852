/*
 * Checks a pool that lends out copies of template objects by name and takes them back. Creation
 * parks one copy per distinct template; GetItem lends a parked copy or makes new ones when none is
 * left, and RecycleItem parks a copy again at the yard. Names are lower-cased on the way in, so
 * lending and returning may spell them differently. The tests follow single objects through this
 * cycle and count what stays parked.
 */
#include "game_flow/object_pool.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/thrown_message.h"

namespace kestro {
namespace {

using engine::testing::ThrownMessage;

// Sets up a yard far below the origin and two templates with mixed-case and lower-case names. No
// pool is made here, because each test chooses its own templates.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        yard_ = &world_.CreateObject("dirt_yard");
        yard_->GetTransform().SetPosition({0.0f, -500.0f, 0.0f});
        blood_ = &world_.CreateTemplate("ChoochakBlood");
        particle_ = &world_.CreateTemplate("zombie_death_particle");
    }

    // The pool fills itself when its object is created.
    ObjectPool& MakePool(std::vector<engine::Ref<engine::SceneObject>> templates) {
        // The yard and the template list are assigned after the component is added. Construction
        // stays open until then, so the pool has both when it fills itself.
        world_.BeginConstruction();
        engine::SceneObject& holder = world_.CreateObject("pool");
        ObjectPool& pool = holder.AddComponent<ObjectPool>();
        pool.dirt_yard = yard_->GetTransform();
        pool.objectsToAdd = std::move(templates);
        world_.EndConstruction();
        return pool;
    }

    // The name must be in lower case, as the pool stores it. at() throws for a name that is not
    // there.
    size_t Parked(const ObjectPool& pool, const std::string& name) const { return pool.availableItems->at(name).size(); }

    engine::World world_;
    engine::SceneObject* yard_ = nullptr;
    engine::SceneObject* blood_ = nullptr;
    engine::SceneObject* particle_ = nullptr;
};

TEST_F(ObjectPoolTest, LendsByLowerCasedNameLastInFirstOut) {
    ObjectPool& pool = MakePool({blood_, particle_, blood_});
    EXPECT_EQ(pool.pool->size(), 2u);  // listed twice, registered once
    EXPECT_EQ(Parked(pool, "choochakblood"), 1u);
    EXPECT_EQ(pool.SafeSpawnZone, engine::Vector3(0.0f, -500.0f, 0.0f));

    engine::Ref<engine::SceneObject> first = pool.GetItem("ChoochakBlood", 1);
    // The single parked copy went out with the first request, so this one has to make another.
    // Both come out inactive and without a parent, and the borrower switches them on.
    engine::Ref<engine::SceneObject> second = pool.GetItem("ChoochakBlood", 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);

    // Activated and moved away first, so the checks below show that giving it back really resets
    // its state, parent and position.
    first->SetActive(true);
    first->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
    // Given back under the caller's spelling, it is still the next one lent.
    pool.RecycleItem(first.Get(), "ChoochakBlood");
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &yard_->GetTransform());
    EXPECT_EQ(first->GetTransform().Position(), pool.SafeSpawnZone);
    // A null must not be parked. If it were, it would be the next one lent instead of the first
    // object.
    pool.RecycleItem(nullptr, "choochakblood");
    EXPECT_EQ(pool.GetItem("choochakblood", 1), first);

    pool.RecycleItem(first.Get(), "choochakblood");
    // The second object is parked last and so must be the first to come out again.
    pool.RecycleItem(second.Get(), "choochakblood");
    EXPECT_EQ(pool.GetItem("choochakblood", 1), second);
    EXPECT_EQ(pool.GetItem("choochakblood", 1), first);
}

TEST_F(ObjectPoolTest, RefillCountSticksUntilTheNextRequest) {
    ObjectPool& pool = MakePool({blood_, particle_});
    pool.GetItem("ChoochakBlood", 1);  // the one made at creation
    pool.GetItem("ChoochakBlood", 3);  // empty: three made, one lent
    EXPECT_EQ(Parked(pool, "choochakblood"), 2u);
    // A parked copy is lent, so nothing needs making, yet the count of 3 is remembered.
    // CreateExtrasOf takes no count and makes three by that number.
    pool.GetItem("zombie_death_particle", 3);
    pool.CreateExtrasOf("Zombie_Death_Particle");
    EXPECT_EQ(Parked(pool, "zombie_death_particle"), 3u);
}

TEST_F(ObjectPoolTest, UnknownNamesThrowWithTheirMessages) {
    ObjectPool& pool = MakePool({blood_});
    EXPECT_EQ(ThrownMessage([&] { pool.GetItem("Highlight_Pickup", 1); }),
              "ObjectPool: GetItem(): the item highlight_pickup is not in the object pool. probably a mistake in "
              "typing the objects name. if not, try adding it via the inspector to ObjectPool.objectsToAdd");
    EXPECT_EQ(ThrownMessage([&] { pool.CreateExtrasOf("Nothing"); }),
              "ObjectPool: CreateExtrasOf: The object 'nothing' is not present in the pool.");

    // Built directly and not through a world, so it never fills itself and its pool pointer is
    // still null.
    ObjectPool unmade;
    EXPECT_EQ(ThrownMessage([&] { unmade.GetItem("ChoochakBlood", 1); }),
              "ObjectPool: GetItem: pool was null! donno what to do");

    // Emptying leaves an empty pool, not a null one. A request still has to throw, whatever the
    // message.
    pool.EmptyPool();
    EXPECT_TRUE(pool.pool->empty());
    EXPECT_NE(ThrownMessage([&] { pool.GetItem("ChoochakBlood", 1); }), "no exception");
}

}  // namespace
}  // namespace kestro
