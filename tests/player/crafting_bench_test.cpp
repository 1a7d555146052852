// The weapon bench: leafing through the owned upgradable weapons, and using it again.
#include <gtest/gtest.h>

#include "player/weapons/crafting_bench.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::WeaponsTest;

class CraftingBenchTest : public WeaponsTest {
protected:
    CraftingBenchTest() {
        engine::SceneObject& object = world_.CreateObject("Crafting bench");
        bench_ = &object.AddComponent<CraftingBench>();
        bench_->camUi = world_.CreateObject("Bench camera");
        bench_->camUi->SetActive(false);
        bench_->weaponSpot = world_.CreateObject("Spot").GetTransform();
        bench_->weaponSpotPack = world_.CreateObject("Pack").GetTransform();
        // Weapon 5 is upgradable but not owned, so the bench should list 3 and 6. Each model
        // carries its weapon's number in its name, which is how Shown tells them apart.
        for (const int number : {3, 5, 6}) {
            Weapon(number).upgradable = true;
            Weapon(number).objectModel = world_.CreateTemplate("Model " + std::to_string(number));
        }
    }

    // Gives the name of the one model on the spot. With none or several it gives their count in
    // brackets, such as "(0)", so a failed check tells how many were there.
    std::string Shown() const {
        const auto& spot = *bench_->weaponSpot;
        return spot.ChildCount() == 1 ? spot.GetChild(0)->Object().Name() : "(" + std::to_string(spot.ChildCount()) + ")";
    }

    CraftingBench* bench_ = nullptr;
};

TEST_F(CraftingBenchTest, LeafsThroughTheOwnedUpgradableWeapons) {
    bench_->Action();
    EXPECT_TRUE(bench_->camUi->ActiveSelf());
    ASSERT_EQ(bench_->weapons.size(), 2u);  // the rifle is not owned
    EXPECT_EQ(Shown(), "Model 3");
    // Leafing does not wrap: going back from the first weapon or on from the last leaves the shown
    // model where it is.
    bench_->PreviousWeapon();
    EXPECT_EQ(Shown(), "Model 3");
    bench_->NextWeapon();
    EXPECT_EQ(Shown(), "Model 6");
    // The model that is not on show waits in the pack, so the spot holds one child at a time.
    EXPECT_EQ(bench_->weaponSpotPack->ChildCount(), 1);
    bench_->NextWeapon();
    EXPECT_EQ(Shown(), "Model 6");
    bench_->PreviousWeapon();
    EXPECT_EQ(Shown(), "Model 3");
}

TEST_F(CraftingBenchTest, UsedAgainItShowsEachWeaponOnce) {
    bench_->Action();
    bench_->NextWeapon();
    bench_->ExitBench();
    EXPECT_FALSE(bench_->camUi->ActiveSelf());
    Step(0.05f);
    bench_->Action();
    Step(0.05f);
    EXPECT_EQ(bench_->weapons.size(), 2u);
    // Counting both places catches models left over from the first use, which would make the sum
    // more than 2. The bench also reopens on Model 6, the weapon it was left at.
    EXPECT_EQ(bench_->weaponSpot->ChildCount() + bench_->weaponSpotPack->ChildCount(), 2);
    EXPECT_EQ(Shown(), "Model 6");
}

TEST_F(CraftingBenchTest, WithNothingUpgradableItOpensEmpty) {
    for (const int number : {3, 5, 6}) Weapon(number).upgradable = false;
    bench_->Action();
    // Leafing through an empty list must change nothing, and closing the bench must work as well.
    bench_->NextWeapon();
    bench_->PreviousWeapon();
    EXPECT_TRUE(bench_->weapons.empty());
    EXPECT_EQ(Shown(), "(0)");
    bench_->ExitBench();
}

}  // namespace
}  // namespace kestro
