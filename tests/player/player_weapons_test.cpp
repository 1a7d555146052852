// The weapon switch, the magazine fill and the ammunition sums.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::WeaponsTest;

TEST_F(WeaponsTest, SelectingTheColtMarksItsViewRecordsItAndRaisesTheEvent) {
    const WeaponBehavior& colt = Weapon(3);
    // Drops what the setup raised, so the count of one below belongs to this selection.
    events_.clear();
    weapons_->SelectWeapon(3);
    // View indexes start at 0 and weapon numbers at 1, so the Colt, number 3, is view 2. The mark,
    // the record and the event are checked before any time passes.
    for (int view = 0; view < 6; ++view) EXPECT_EQ(pickups_->weapon_views[view]->is_equipped, view == 2) << view;
    EXPECT_EQ(hub_->last_weapon_held, 3);
    ASSERT_EQ(events_.size(), 1u);
    // The event carries the weapon number, the reserve and the rounds in the magazine, in that
    // order.
    EXPECT_EQ(events_[0], std::make_tuple(3, colt.ammo, colt.bulletsLeft));

    // The change in the hand itself takes time, so it is checked after half a second.
    Step(0.5f);
    EXPECT_EQ(weapons_->currentWeapon, 3);
    EXPECT_EQ(weapons_->CurrentWeaponBehaviorComponent.Get(), &colt);
    EXPECT_FALSE(weapons_->switching);
    for (int number = 0; number <= 6; ++number)
        EXPECT_EQ(weapon_objects_[number]->ActiveSelf(), number == 3) << number;
    EXPECT_TRUE(player_->crosshairEnabled);
}

TEST_F(WeaponsTest, EmptyHandsAndTheRadioLeaveTheHeldWeaponAsItWas) {
    Hold(3);
    // The radio sits at 15, above the numbered weapons.
    weapons_->weaponOrder.resize(16);
    // Both lists are read with the same number and have to grow together.
    weapons_->weaponBehaviors.resize(16);
    // The object of the empty hands stands in for the radio, which is enough for the selection to
    // find something at 15.
    weapons_->weaponOrder[15] = weapon_objects_[0];
    weapons_->weaponBehaviors[15] = weapons_->weaponBehaviors[0];
    for (const int number : {0, PlayerWeapons::kRadioWeapon}) {
        events_.clear();
        weapons_->SelectWeapon(number);
        // Neither choice replaces the remembered weapon or its mark, though the event is still
        // raised with the new number.
        EXPECT_EQ(hub_->last_weapon_held, 3) << number;
        EXPECT_TRUE(pickups_->weapon_views[2]->is_equipped) << number;
        ASSERT_EQ(events_.size(), 1u) << number;
        EXPECT_EQ(std::get<0>(events_[0]), number);
    }
}

TEST_F(WeaponsTest, AWeaponNumberOutsideTheOrderIsNamedOnceAndChangesNothing) {
    Hold(3);
    // Opened after the Colt is in hand, so messages from the setup are not counted.
    engine::LogCapture log;
    weapons_->SelectWeapon(20);
    weapons_->SelectWeapon(20);
    EXPECT_EQ(weapons_->GetAmmoWeapon(-1), 0);
    Step(0.5f);
    // One error for 20, whose repeat is silent, and one for -1.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "PlayerWeapons on 'Weapons': weapon number 20 is outside the weapon order"));
    EXPECT_EQ(weapons_->currentWeapon, 3);
    EXPECT_EQ(hub_->last_weapon_held, 3);
    EXPECT_TRUE(events_.empty());
}

TEST_F(WeaponsTest, TheMagazineFillReplacesTheMagazineFromTheReserve) {
    const struct {
        int reserve, clip, magazine, left;
    } cases[] = {{25, 8, 8, 17}, {5, 8, 5, 0}, {8, 8, 8, 0}, {0, 8, 0, 0}};
    WeaponBehavior& colt = Weapon(3);
    for (const auto& c : cases) {
        colt.ammo = c.reserve;
        colt.bulletsLeft = 0;
        colt.bulletsPerClip = c.clip;
        events_.clear();
        colt.LoadWeaponAmmo();
        EXPECT_EQ(colt.bulletsLeft, c.magazine) << c.reserve;
        EXPECT_EQ(colt.ammo, c.left) << c.reserve;
        EXPECT_EQ(events_, std::vector<WeaponEvent>{std::make_tuple(3, c.left, c.magazine)});
    }
    // A refill of a part-used magazine keeps every round.
    colt.ammo = 10;
    colt.bulletsLeft = 5;
    colt.LoadWeaponAmmo();
    // Checks the sum alone, 10 + 5 = 15, and leaves open how the rounds are split.
    EXPECT_EQ(colt.bulletsLeft + colt.ammo, 15);
}

TEST_F(WeaponsTest, ANegativeClipSizeIsNamedOnceAndKeepsTheAmmunition) {
    WeaponBehavior& colt = Weapon(3);
    colt.bulletsPerClip = -3;
    colt.ammo = 12;
    colt.bulletsLeft = 0;
    engine::LogCapture log;
    colt.LoadWeaponAmmo();
    colt.LoadWeaponAmmo();
    // The second call hits the same bad value and adds no message.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WeaponBehavior on 'Colt': negative clip size -3"));
    EXPECT_EQ(colt.ammo, 12);
}

TEST_F(WeaponsTest, AmmunitionSumsCountWhatTheyAreFor) {
    for (int number = 0; number <= 6; ++number) {
        // Weapon n gets a reserve of 10n and a magazine of n, so a total shows what was counted:
        // 33 is the Colt with both parts, 30 would be its reserve alone.
        Weapon(number).ammo = 10 * number;
        Weapon(number).bulletsLeft = number;
    }
    // Every reserve; then only owned firearms, reserve and magazine: the Colt and the shotgun.
    EXPECT_EQ(weapons_->GetAmmoAmount(), 10 * (1 + 2 + 3 + 4 + 5 + 6));
    EXPECT_EQ(weapons_->GetAllAmmoAmount(), 33 + 66);
    EXPECT_EQ(weapons_->GetAmmoWeapon(6), 60);
}

TEST_F(WeaponsTest, TotalWeaponsCountsOwnedWeaponsAboveEmptyHands) {
    weapons_->UpdateTotalWeapons();
    EXPECT_EQ(weapons_->totalWeapons, 5);
    Weapon(1).addsToTotalWeaps = false;
    Weapon(5).haveWeapon = true;
    weapons_->UpdateTotalWeapons();
    // Weapon 1 drops out and weapon 5 comes in: 5 - 1 + 1 = 5. The total is a stored value and
    // changes when UpdateTotalWeapons is called.
    EXPECT_EQ(weapons_->totalWeapons, 5);
}

}  // namespace
}  // namespace kestro
