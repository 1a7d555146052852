// Taking pickups into the slot views, the HUD alert, arrow crafting and scrap.
#include "inventory_fixture.h"

namespace kestro::testing {
namespace {

using PickupSystemTest = InventoryTest;

TEST_F(PickupSystemTest, RoundsOfOneWeaponAddUpOnOneAlertWithinItsThreeSeconds) {
    pickups_->AddAmmoPickup(2, 30, 1);
    EXPECT_EQ(alert_count_->text, "+۳۰");
    Step(1.0f);
    // The third argument differs from the first call's, so the view keeps two models, while the
    // alert and the counter add up to 30 + 30 = 60.
    pickups_->AddAmmoPickup(2, 30, 2);
    EXPECT_EQ(alert_count_->text, "+۶۰");
    EXPECT_EQ(pickups_->sequential_pickup_counter, 60);
    EXPECT_EQ(pickups_->weapon_views[2]->ammo(), 60);
    EXPECT_EQ(pickups_->weapon_views[2]->pickups.size(), 2u);
    EXPECT_EQ(pickups_->weapon_views[2]->pickups[0].type, Helpers::PickupType::AMMO);
    // Counted from the second pickup, this is just over the three seconds an alert stays.
    Step(3.1f);
    EXPECT_FALSE(pickups_->last_pickedup_item.has_value());
    EXPECT_FALSE(pickups_->pickupAlert_in_transition);
}

TEST_F(PickupSystemTest, ADifferentItemWaitsForTheShowingAlert) {
    pickups_->AddWeaponPickup(2, 12, 1);
    EXPECT_EQ(alert_count_->text, "+۱");
    EXPECT_TRUE(pickups_->weapon_views[2]->Object().ActiveSelf());
    ASSERT_FALSE(events_.empty());
    // Weapon numbers are one above the view index, because 0 is empty hands: view 2 is weapon 3.
    EXPECT_EQ(std::get<0>(events_.back()), 3);
    pickups_->AddHealthPickup(0, 2, 25, 5);
    Step(2.0f);
    EXPECT_EQ(alert_count_->text, "+۱") << "still the weapon's alert";
    // 2.0 + 1.6 = 3.6 seconds after the weapon was taken, so its alert is over and the waiting one
    // has its turn.
    Step(1.6f);
    EXPECT_EQ(alert_count_->text, "+۲");
    EXPECT_EQ(pickups_->healthkit_views[0]->kits.size(), 1u) << "one model per hash, whatever the count";
}

TEST_F(PickupSystemTest, APuzzleItemShowsItsIconWithoutACount) {
    // A real asset is needed here; with no icon set, the comparison below could pass with both
    // sides empty.
    pickups_->puzzle_views[4]->icon = std::make_shared<engine::Asset>();
    pickups_->AddPuzzlePickup(4, 9);
    EXPECT_TRUE(pickups_->puzzle_views[4]->Object().ActiveSelf());
    EXPECT_EQ(pickups_->puzzle_views[4]->pickup, KestroPickupModel(Helpers::PickupType::PUZZLE, 4, 9));
    EXPECT_EQ(alert_icon_->sprite, pickups_->puzzle_views[4]->icon);
    EXPECT_EQ(alert_count_->text, "");
}

TEST_F(PickupSystemTest, ScrapAddsToThePlayersTotal) {
    player_->scrapsAmount = 10;
    pickups_->ScrapConvertShow({}, 5);
    EXPECT_EQ(player_->scrapsAmount, 15);
    // The total is written in Western digits, unlike the counts on the alert.
    EXPECT_EQ(total_scrap_->text, "15");
}

TEST_F(PickupSystemTest, RoundsForAWeaponNotOwnedAddNothing) {
    pickups_->AddAmmoPickup(4, 30, 1);  // the rifle
    EXPECT_FALSE(pickups_->weapon_views[4]->Object().ActiveSelf());
    EXPECT_TRUE(pickups_->weapon_views[4]->pickups.empty());
    EXPECT_EQ(alert_count_->text, "");
    EXPECT_FALSE(pickups_->last_pickedup_item.has_value());
}

// The numbers 7, -1 and 6 lie outside their view lists. What is checked is that no item gets
// recorded and that the calls return normally.
TEST_F(PickupSystemTest, BadSlotNumbersAreLeftOutWithAWarning) {
    pickups_->AddDrinkPickup(7, 1, 5, 15, 1);
    pickups_->AddPuzzlePickup(-1, 1);
    pickups_->AddWeaponPickup(6, 12, 1);
    EXPECT_FALSE(pickups_->last_pickedup_item.has_value());
}

TEST_F(PickupSystemTest, WoodBecomesArrowsAfterTheCountdownEvenWithoutTheBow) {
    for (const bool owned : {true, false}) {
        Weapon(2).haveWeapon = owned;
        Weapon(2).ammo = 6;
        // Emptied in each round so that the size of 1 below counts this round's arrows alone.
        pickups_->weapon_views[1]->pickups.clear();
        pickups_->arrow_craft_countdown = 2.0f;
        pickups_->AddWoodPickup(5, owned ? 1 : 2);
        // 1.8 seconds is short of the countdown of 2, and the next 0.4 passes it.
        Step(1.8f);
        EXPECT_EQ(Weapon(2).ammo, 6) << owned;
        Step(0.4f);
        // With the bow owned, 6 + 5 = 11. Without it the reserve stays at 6, yet the view still
        // receives a model of type WEAPON.
        EXPECT_EQ(Weapon(2).ammo, owned ? 11 : 6) << owned;
        ASSERT_EQ(pickups_->weapon_views[1]->pickups.size(), 1u) << owned;
        EXPECT_EQ(pickups_->weapon_views[1]->pickups[0].type, Helpers::PickupType::WEAPON);
        // Lets the alert run out before the next round starts.
        Step(4.0f);
    }
    // A countdown of 0 crafts on the first frame.
    pickups_->arrow_craft_countdown = 0.0f;
    Weapon(2).haveWeapon = true;
    pickups_->AddWoodPickup(3, 3);
    Step(0.04f);
    // The last round left the reserve at 6, so three pieces of wood make 9.
    EXPECT_EQ(Weapon(2).ammo, 9);
}

TEST_F(PickupSystemTest, ActivePuzzleSlotsComeFirst) {
    for (const int i : {3, 7}) pickups_->puzzle_views[static_cast<size_t>(i)]->Object().SetActive(true);
    // Active slots take the first places in index order and the inactive ones follow. Slots 3 and
    // 7 get 0 and 1, slot 0 gets 2, and slot 11 has two active and nine inactive slots ahead of
    // it, which gives 11.
    pickups_->SortPuzzleInventory();
    EXPECT_EQ(pickups_->puzzle_views[3]->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(pickups_->puzzle_views[7]->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(pickups_->puzzle_views[0]->GetTransform().LocalPosition().x, 2.0f);
    EXPECT_EQ(pickups_->puzzle_views[11]->GetTransform().LocalPosition().x, 11.0f);
}

}  // namespace
}  // namespace kestro::testing
