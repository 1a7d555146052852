// The slot views: stacks, drinking, health kits, their counters and the
// carried-weapon ammo labels.
#include "inventory_fixture.h"
#include "player/inventory/base_observer_carried_weapon.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"

namespace kestro::testing {
namespace {

using InventoryViewsTest = InventoryTest;

TEST_F(InventoryViewsTest, AStackKeepsOneModelPerWorldPickup) {
    WeaponView& weapon = *pickups_->weapon_views[2];
    // The last argument is the hash by which a stack knows a pickup. The second model repeats hash
    // 7 and is dropped although its ammo differs; hash 8 is new, which makes two.
    weapon.AddWeapon(WeaponPickupModel(2, 12, 7));
    weapon.AddWeapon(WeaponPickupModel(2, 30, 7));
    weapon.AddWeapon(WeaponPickupModel(2, 12, 8));
    EXPECT_EQ(weapon.pickups.size(), 2u);
    EXPECT_EQ(weapon.ammo(), 0) << "the caller sets the count";

    DrinkView& drink = *pickups_->drink_views[0];
    drink.AddANewBottle(DrinkPickupModel(0, 5, 15, 7));
    drink.AddANewBottle(DrinkPickupModel(0, 5, 15, 7));
    EXPECT_EQ(drink.number_of_bottles(), 1);
    EXPECT_EQ(drink.bottles_number_txt->text, "۱");
    EXPECT_EQ(hub_->bottleWaterAmount, 1);

    HealthkitView& kit = *pickups_->healthkit_views[1];
    // Hashes 3, 3 and 4 leave two kits. The label, in Persian digits, and the hub's amount must
    // follow that count and not the three calls.
    for (const int hash : {3, 3, 4}) kit.AddANewKit(HealthkitModel(1, 25, hash));
    EXPECT_EQ(kit.numberOfKits(), 2);
    EXPECT_EQ(kit.healthkit_numbers_txt->text, "۲");
    EXPECT_EQ(hub_->kitHealthAmount, 2);
}

TEST_F(InventoryViewsTest, OnlyAThirstyPlayerDrinksAndTheLastBottleShowsZero) {
    const struct {
        float thirst;
        bool drunk;
    } cases[] = {{0.5f, false}, {1.0f, false}, {1.5f, true}, {40.0f, true}};
    // A thirst of exactly 1 is not enough, while 1.5 is. Clearing the stack gives each case
    // exactly one bottle, since one left over with hash 1 would block the new one.
    for (const auto& c : cases) {
        DrinkView& drink = *pickups_->drink_views[0];
        drink.bottles.clear();
        drink.AddANewBottle(DrinkPickupModel(0, 5, 15, 1));
        player_->usePlayerThirst = true;
        player_->thirstPoints = c.thirst;
        // Leaves room for the bottle's 5 points of health, so the gain shows in full as 55.
        player_->hitPoints = 50.0f;
        drink.OnTap();
        EXPECT_EQ(drink.bottles.empty(), c.drunk) << c.thirst;
        EXPECT_EQ(drink.bottles_number_txt->text, c.drunk ? "۰" : "۱") << c.thirst;
        // Kept in step, so the water balancer sees the stack as it is.
        EXPECT_EQ(hub_->bottleWaterAmount, c.drunk ? 0 : 1) << c.thirst;
        if (c.drunk) {
            EXPECT_FLOAT_EQ(player_->hitPoints, 55.0f) << c.thirst;
        }
    }
}

TEST_F(InventoryViewsTest, AKitIsUsedBelowFullHealthOnly) {
    const struct {
        float health;
        int per_kit;
        bool used;
    } cases[] = {{100.0f, 50, false}, {99.0f, 50, true}, {40.0f, 25, true}, {60.0f, 0, false}};
    // At 99 a kit of 50 is spent although a single point is missing. A kit that heals 0 is kept
    // even at 60, so being hurt is not enough by itself.
    for (const auto& c : cases) {
        HealthkitView& kit = *pickups_->healthkit_views[0];
        kit.kits.clear();
        kit.AddANewKit(HealthkitModel(0, c.per_kit, 1));
        player_->hitPoints = c.health;
        kit.OnTap();
        EXPECT_EQ(kit.kits.empty(), c.used) << c.health << " " << c.per_kit;
        EXPECT_EQ(kit.numberOfKits(), c.used ? 0 : 1);
    }
}

TEST_F(InventoryViewsTest, AFireEventUpdatesOnlyItsOwnWeaponsLabel) {
    page_->InitCarriedWeaponEvents(page_->carried_weapons_slot_I);
    page_->InitCarriedWeaponEvents(page_->carried_weapons_slot_I);  // a second level start subscribes nothing more
    // Goes from the button up to its panel, where the label component sits. The index is the
    // zero-based weapon number.
    auto label = [&](int weapon) {
        return page_->carried_weapons_slot_I[static_cast<size_t>(weapon)]->GetTransform().Parent()->Object()
            .GetComponent<BaseObserverCarriedWeapon>();
    };
    label(4)->ammo_txt->text = "stale";
    label(1)->weapon_has_magazines = false;
    // The event counts weapons from 1, so 3 reaches label 2. It passes the reserve before the
    // loaded rounds, and the label prints them the other way round, as 8 / 16. Labels of other
    // weapons are emptied, which is why the stale text goes.
    CarriedWeaponsEvents::WeaponFireInvocation(3, 16, 8);
    EXPECT_EQ(label(2)->ammo_txt->text, "8 / 16");
    EXPECT_EQ(label(4)->ammo_txt->text, "");
    CarriedWeaponsEvents::WeaponFireInvocation(2, 6, 0);
    EXPECT_EQ(label(1)->ammo_txt->text, "6") << "no magazine: the reserve alone";
    EXPECT_EQ(label(2)->ammo_txt->text, "");
    // The event is shared by the whole class rather than held by the page, so subscribing the six
    // labels twice would give 13 here.
    EXPECT_EQ(CarriedWeaponsEvents::WeaponFireEvent.Count(), 7u) << "six labels and the fixture's";
}

}  // namespace
}  // namespace kestro::testing
