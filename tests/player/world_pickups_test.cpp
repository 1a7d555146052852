// World pickups: identity, boxes, highlights, the pick-up button, drinks,
// health kits, ammunition with its balance, and the supply balancers.
#include "inventory_fixture.h"
#include "player/inventory/ammo_pickup.h"
#include "player/inventory/drink_pickup.h"
#include "player/inventory/health_pickup.h"
#include "player/inventory/kestro_pickup.h"
#include "player/inventory/supply_balancers.h"
#include "player/inventory/wood_pickup.h"

namespace kestro::testing {
namespace {

class WorldPickupsTest : public InventoryTest {
protected:
    // The pickup is activated before it is returned, so fields set on the result come too late for
    // anything decided at activation. Tests that need such a field set first call MakePickup and
    // activate the object themselves, as the collider and arrow cases do.
    template <class P>
    P& Place(const std::string& name, engine::Vector3 at = engine::Vector3(0.0f)) {
        P& pickup = MakePickup<P>(name, at);
        pickup.Object().SetActive(true);
        return pickup;
    }
    // Each call overwrites weapon 3's reserve and maximum, so a second pickup in the same test
    // starts from its own numbers and not from what the first one left. Only the reserve is set
    // here; a test that depends on bulletsLeft has to set it as well.
    AmmoPickup& Rounds(int reserve, int max, int to_add) {
        Weapon(3).ammo = reserve;
        Weapon(3).maxAmmo = max;
        AmmoPickup& pickup = MakePickup<AmmoPickup>("Rounds");
        pickup.weaponNumber = 3;
        pickup.ammoToAdd = to_add;
        pickup.Object().SetActive(true);
        pickup.PlayerWeaponsComponent = *weapons_;
        pickup.WeaponBehaviorComponent = weapons_->weaponBehaviors[3];
        return pickup;
    }
};

// Both pickups share a name length, type and position, so a hash built from the place alone would
// collide here.
TEST_F(WorldPickupsTest, TwoPickupsAtOnePlaceHaveTheirOwnHashes) {
    const int first = Place<WoodPickup>("A", {1, 0, 1}).pickup_hash;
    EXPECT_NE(Place<WoodPickup>("B", {1, 0, 1}).pickup_hash, first);
}

TEST_F(WorldPickupsTest, WalkInPickupsGetAFiveMetreTriggerUnlessTheirOwnIsKept) {
    for (const bool custom : {false, true}) {
        WoodPickup& wood = MakePickup<WoodPickup>("Wood");
        // The flag has to be set while the object is still inactive, because activation sizes the
        // box. An edge of 1 means the box was left as it was, 5 that it was replaced; it must be a
        // trigger either way.
        wood.hasCustomCollider = custom;
        wood.Object().SetActive(true);
        const auto box = wood.GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(box->is_trigger);
        EXPECT_EQ(box->size, engine::Vector3(custom ? 1.0f : 5.0f)) << custom;
        EXPECT_EQ(wood.Object().Tag(), "Untagged");
    }
}

TEST_F(WorldPickupsTest, TheHighlightComesFromThePoolExceptForArrows) {
    WoodPickup& wood = Place<WoodPickup>("Wood");
    ASSERT_TRUE(wood.pickup_particle);
    EXPECT_EQ(wood.pickup_particle->Object().Name(), "highlight_pickup_wood");
    EXPECT_TRUE(wood.pickup_particle->IsEmitting());

    KestroPickup& arrow = MakePickup<KestroPickup>("Arrow");
    // The type is set before activation, which is when the highlight is chosen. An arrow still
    // gets a particle reference, but its object stays inactive.
    arrow.type = Helpers::PickupType::ARROW;
    arrow.Object().SetActive(true);
    ASSERT_TRUE(arrow.pickup_particle);
    EXPECT_FALSE(arrow.pickup_particle->Object().ActiveSelf());
}

TEST_F(WorldPickupsTest, AUsedUpPickupGoesEvenWhenItsHighlightIsNotShowing) {
    WoodPickup& wood = Place<WoodPickup>("Wood");
    wood.pickup_particle->Stop();
    // The Ref turns false once the object is destroyed, so it can be tested after the step, when
    // the plain reference wood must no longer be touched.
    engine::Ref<engine::SceneObject> object(&wood.Object());
    wood.HidePickupParticle(true);
    Step(0.02f);
    EXPECT_FALSE(object);
}

TEST_F(WorldPickupsTest, LeavingTheTriggerTakesTheButtonAwayAndComingBackGivesANewOne) {
    HealthPickup& kit = Place<HealthPickup>("Kit");
    kit.healthPerKit = 25.9f;
    kit.numberOfKits = 1;
    kit.OnTriggerEnter(Walker());
    // Entering twice without leaving must still give one button, not two.
    kit.OnTriggerEnter(Walker());
    EXPECT_EQ(Buttons(), 1u);
    kit.OnTriggerExit(Walker());
    EXPECT_EQ(Buttons(), 0u);
    kit.OnTriggerEnter(Walker());
    ASSERT_EQ(Buttons(), 1u);
    // Pressing the button uses it up and stores the kit. The health is cut to a whole number, so
    // 25.9 becomes 25 and not 26.
    LastButton().Invoke();
    EXPECT_EQ(Buttons(), 0u);
    ASSERT_EQ(pickups_->healthkit_views[0]->kits.size(), 1u);
    EXPECT_EQ(pickups_->healthkit_views[0]->kits[0].healthPerKit, 25);
    EXPECT_TRUE(kit.should_be_flushed);
}

TEST_F(WorldPickupsTest, WaterIsDrunkStoredOrLeftByThirst) {
    const struct {
        float thirst;
        // Exactly 30 still stores the bottle and 30.5 drinks it, so the limit itself belongs to
        // storing. At 0 the bottle is neither stored nor taken.
        bool stored, taken;
    } cases[] = {{30.0f, true, true}, {30.5f, false, true}, {0.0f, false, false}};
    for (const auto& c : cases) {
        // Bottles, thirst and hit points are reset for each case, since storing or drinking in the
        // previous one changes them.
        pickups_->drink_views[0]->bottles.clear();
        DrinkPickup& water = Place<DrinkPickup>("Water");
        water.FPSPlayerComponent = *player_;
        water.number_of_bottles = 1;
        player_->usePlayerThirst = true;
        player_->thirstPoints = c.thirst;
        player_->hitPoints = 98.0f;
        water.PickUpItem();
        EXPECT_EQ(pickups_->drink_views[0]->bottles.size(), c.stored ? 1u : 0u) << c.thirst;
        EXPECT_EQ(water.should_be_flushed, c.taken) << c.thirst;
        if (c.taken && !c.stored) {
            EXPECT_FLOAT_EQ(player_->hitPoints, 100.0f) << "a 5-point bottle heals the 2 missing";
            EXPECT_FLOAT_EQ(player_->thirstPoints, 15.5f);
        }
    }
}

TEST_F(WorldPickupsTest, RoundsStopAtTheWeaponsMaximum) {
    AmmoPickup& almost = Rounds(95, 100, 10);
    // 95 + 10 would be 105, so only 5 rounds fit, and the alert shows those 5 rather than the 10
    // in ammoToAdd.
    almost.PickUpItemEvent();
    EXPECT_EQ(Weapon(3).ammo, 100);
    EXPECT_EQ(alert_count_->text, "+۵");
    EXPECT_TRUE(almost.should_be_flushed);

    AmmoPickup& full = Rounds(100, 100, 10);
    full.PickUpItemEvent();
    EXPECT_EQ(Weapon(3).ammo, 100);
    EXPECT_FALSE(full.should_be_flushed) << "a full reserve leaves it";

    Weapon(5).haveWeapon = false;
    AmmoPickup& rifle = Rounds(0, 100, 10);
    // Rounds has wired weapon 3, so the behaviour is swapped for the unowned weapon 5 afterwards;
    // weaponNumber still says 3.
    rifle.WeaponBehaviorComponent = weapons_->weaponBehaviors[5];
    rifle.PickUpItemEvent();
    EXPECT_FALSE(rifle.should_be_flushed) << "not owned: it stays";
}

TEST_F(WorldPickupsTest, TheBalanceAddsWhatTheDifficultyWantsStillCapped) {
    hub_->difficulityLevel = {DifficulityLevel{}, DifficulityLevel{}};
    hub_->difficulityLevel[1].ammoPerZombie = 5;
    hub_->diffLevel = 1;
    // Owned weapons that eject shells count: the Colt and the shotgun.
    const struct {
        int owned;  // the Colt's reserve; the shotgun holds none
        int added, recorded;
    } cases[] = {{17, 35, 35}, {45, 10, 5}};
    // The level wants 10 * 5 = 50 rounds. Holding 17 leaves 33 short, and 35 are added and
    // recorded. Holding 45 leaves 5 short, and 5 are recorded although the reserve grows by 10, so
    // the two figures are checked separately. The maximum of 999 keeps the cap out of it.
    for (const auto& c : cases) {
        Weapon(6).ammo = 0;
        Weapon(6).bulletsLeft = 0;
        AmmoPickup& rounds = Rounds(c.owned, 999, 1);
        Weapon(3).bulletsLeft = 0;
        rounds.hasBalanceOption = true;
        rounds.zombieAmounts = 10;
        rounds.PickUpItemEvent();
        EXPECT_EQ(Weapon(3).ammo, c.owned + c.added) << c.owned;
        EXPECT_EQ(rounds.ammoBalanceAmounts, c.recorded) << c.owned;
    }
    // Here 40 * 5 = 200 are wanted against 90 held, yet only 10 fit below the maximum of 100.
    AmmoPickup& near_full = Rounds(90, 100, 1);
    near_full.hasBalanceOption = true;
    near_full.zombieAmounts = 40;
    near_full.PickUpItemEvent();
    EXPECT_EQ(Weapon(3).ammo, 100) << "a balanced amount stops at the maximum too";
}

TEST_F(WorldPickupsTest, TheHealthBalancerPlacesTheFullKitWhenKitsAreCarried) {
    engine::SceneObject& big = world_.CreateObject("Big");
    engine::SceneObject& small = world_.CreateObject("Small");
    big.SetTag("BigKit");
    small.SetTag("SmallKit");
    big.SetActive(false);
    small.SetActive(false);
    // isSmall is true in both rounds, so only the carried amount can change which kit appears. The
    // counts are read after both rounds, one kit of each tag.
    for (const int carried : {2, 0}) {
        hub_->kitHealthAmount = carried;
        engine::SceneObject& spot = world_.CreateObject("Balance");
        // The spot stays inactive until the component has both kits and its flag, so it never
        // starts half set up.
        spot.SetActive(false);
        auto& balance = spot.AddComponent<HealthSystemBalance>();
        balance.healthKit = big;
        balance.smallHealthKit = small;
        balance.isSmall = true;
        spot.SetActive(true);
        Step(0.04f);
    }
    EXPECT_EQ(world_.FindAllWithTag("BigKit").size(), 1u) << "kits carried: the full-size kit";
    EXPECT_EQ(world_.FindAllWithTag("SmallKit").size(), 1u) << "none carried: the small one";
}

}  // namespace
}  // namespace kestro::testing
