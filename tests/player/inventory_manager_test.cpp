// The inventory page: the two carried weapons, opening and closing, and the
// inventory's way into the progress record and back.
#include <algorithm>

#include "engine/core/log.h"
#include "inventory_fixture.h"

namespace kestro::testing {
namespace {

// Adds short ways to look up views and panels by their zero-based weapon number and to make an
// otherwise empty progress record.
class InventoryManagerTest : public InventoryTest {
protected:
    bool Shown(const InventoryManager::SlotButtons& slot, int weapon) {
        // The list holds buttons, but what is shown or hidden is the panel above each one.
        // ActiveSelf reads that panel's own switch, whatever the state of its parents.
        return slot[static_cast<size_t>(weapon)]->GetTransform().Parent()->Object().ActiveSelf();
    }
    WeaponView& View(int slot) { return *pickups_->weapon_views[static_cast<size_t>(slot)]; }
    // The default level is positive because a record with level 0 or below is not loaded at all.
    GameProgressionRecord Record(int level = 2) {
        GameProgressionRecord record(engine::Vector2(1280.0f, 720.0f));
        record.current_level = level;
        return record;
    }
};

TEST_F(InventoryManagerTest, CarriedWeaponsGoFirstInFirstOut) {
    const auto& one = page_->carried_weapons_slot_I;
    const auto& two = page_->carried_weapons_slot_II;
    // Views count from 0 and currentWeapon from 1, so tapping View(2) draws weapon 3. The first
    // tap fills slot I, the second slot II.
    View(1).OnTap();
    View(2).OnTap();
    EXPECT_TRUE(Shown(one, 1));
    EXPECT_TRUE(Shown(two, 2));
    Step(0.5f);
    EXPECT_EQ(weapons_->currentWeapon, 3) << "a tap draws the weapon";

    View(3).OnTap();  // a third: the oldest goes, the newer moves to slot I
    ASSERT_EQ(page_->total_carried_weapons.size(), 2u);
    EXPECT_EQ(page_->total_carried_weapons[0].Get(), &View(2));
    EXPECT_EQ(page_->total_carried_weapons[1].Get(), &View(3));
    EXPECT_FALSE(View(1).is_among_the_two_carried());
    EXPECT_FALSE(Shown(one, 1));
    EXPECT_TRUE(Shown(one, 2));
    EXPECT_FALSE(Shown(two, 2));
    EXPECT_TRUE(Shown(two, 3));

    // A weapon already carried is accepted without a second entry, so the size stays 2. A null
    // view is refused.
    EXPECT_TRUE(page_->Can_add_weapon_as_the_two_primary(&View(3))) << "already carried: it stays";
    EXPECT_EQ(page_->total_carried_weapons.size(), 2u);
    EXPECT_FALSE(page_->Can_add_weapon_as_the_two_primary(nullptr));
}

TEST_F(InventoryManagerTest, OpeningSlowsTimeAndClosingRestoresIt) {
    engine::SceneObject& close = world_.CreateObject("Close");
    // Starts off, so the check at the end proves that CloseInventory switched it on.
    close.SetActive(false);
    hub_->closeButton = close;
    page_->OpenInventory();
    EXPECT_TRUE(player_->bulletTimeActive);
    EXPECT_TRUE(page_->inventory_is_showing);
    page_->CloseInventory();
    EXPECT_FALSE(player_->bulletTimeActive);
    EXPECT_FALSE(page_->inventory_is_showing);
    EXPECT_TRUE(close.ActiveSelf());
}

TEST_F(InventoryManagerTest, TheSavedTotalComesBackAsReserveWithAnEmptyMagazine) {
    // View 2 belongs to Weapon(3). Its 30 rounds in reserve and 12 loaded are saved as one total
    // of 42, which loads back as ammo 42 and bulletsLeft 0, so no round is lost or doubled.
    Weapon(3).ammo = 30;
    Weapon(3).bulletsLeft = 12;
    pickups_->AddWeaponPickup(2, 0, 77);
    View(2).set_is_among_the_two_carried(true);
    GameProgressionRecord record = Record();
    page_->SaveItemsToGameRecord(&record);
    ASSERT_EQ(record.weapon_record.size(), 1u);
    EXPECT_EQ(record.weapon_record[0].ammo, 42);
    EXPECT_TRUE(record.weapon_record[0].is_among_the_two_carried);

    // The record goes through its JSON text, so a field left out of either direction would show up
    // here. haveWeapon is cleared first to prove that the load sets it.
    const GameProgressionRecord reread = GameProgressionRecord::FromJson(record.ToJson(), {1280.0f, 720.0f});
    Weapon(3).haveWeapon = false;
    page_->LoadSavedData(reread);
    EXPECT_TRUE(Weapon(3).haveWeapon);
    EXPECT_EQ(Weapon(3).ammo, 42);
    EXPECT_EQ(Weapon(3).bulletsLeft, 0);
    EXPECT_EQ(View(2).ammo(), 42);
    EXPECT_EQ(View(2).pickups.size(), 1u);
    EXPECT_TRUE(Shown(page_->carried_weapons_slot_I, 2)) << "the first carried record takes slot I";
    EXPECT_THROW(page_->SaveItemsToGameRecord(nullptr), std::invalid_argument);
}

TEST_F(InventoryManagerTest, ALoadReplacesWhatWasTakenSinceTheSave) {
    pickups_->AddDrinkPickup(0, 1, 5, 15, 1);
    GameProgressionRecord record = Record();
    page_->SaveItemsToGameRecord(&record);
    // The last argument is the hash that tells one world pickup from another. Hash 2 makes a
    // second bottle that the record does not know, and the load must drop it rather than merge it
    // with the saved one.
    pickups_->AddDrinkPickup(0, 1, 5, 15, 2);  // taken after the save, then the player died
    pickups_->AddWeaponPickup(5, 6, 3);
    page_->LoadSavedData(record);
    EXPECT_EQ(pickups_->drink_views[0]->bottles.size(), 1u);
    EXPECT_FALSE(View(5).Object().ActiveSelf());
    EXPECT_TRUE(View(5).pickups.empty());
    EXPECT_FALSE(View(5).is_among_the_two_carried());
}

TEST_F(InventoryManagerTest, NoLevelLoadsNothingAndAFlushLeavesTwoEmptyKitSlots) {
    // For levels 0 and -1 the load returns without touching the inventory, so the weapon just
    // added stays visible.
    for (const int level : {0, -1}) {
        pickups_->AddWeaponPickup(2, 5, 1);
        page_->LoadSavedData(Record(level));
        EXPECT_TRUE(View(2).Object().ActiveSelf()) << level;
    }
    // A valid level with no items still clears everything first. The weapon view goes off, while
    // both kit views are switched on and show the Persian digit zero.
    page_->LoadSavedData(Record(3));
    for (int kit = 0; kit < 2; ++kit) {
        EXPECT_TRUE(pickups_->healthkit_views[static_cast<size_t>(kit)]->Object().ActiveSelf());
        EXPECT_EQ(pickups_->healthkit_views[static_cast<size_t>(kit)]->healthkit_numbers_txt->text, "۰");
    }
    EXPECT_FALSE(View(2).Object().ActiveSelf());
}

TEST_F(InventoryManagerTest, AnEmptyInventorySavesTheRecordAsItWas) {
    // Loading an empty record clears the inventory first. Saving must then add nothing, and
    // comparing the whole JSON text also catches changes to unrelated fields.
    page_->LoadSavedData(Record());
    GameProgressionRecord record = Record();
    const std::string before = record.ToJson();
    page_->SaveItemsToGameRecord(&record);
    EXPECT_EQ(record.ToJson(), before);
}

TEST_F(InventoryManagerTest, BadEntriesInTheSaveAreLeftOutAndTheRestKept) {
    // Good and bad entries are mixed in each list but the kits, so one bad entry must not end the
    // reading of its list. Weapon 9, kit 5 and puzzle 12 lie past their 6, 2 and 12 views, and
    // drink -2 lies below zero. Weapon 1 with 6 rounds, drink 0 and puzzle 3 are kept; a scrap of
    // -4 becomes 0.
    const std::string save = R"({"current_level":2,"current_scrap":-4,
        "weapon_record":[{"weapon_number":9,"ammo":5},{"weapon_number":2,"ammo":-3},{"weapon_number":1,"ammo":6}],
        "drink_record":[{"drink_number":-2,"bottles":[]},{"drink_number":0,"bottles":[{"type":3,"hash":4}]}],
        "health_record":[{"health_kit_number":5,"kits":[]}],
        "puzzle_record":[{"puzzle_number":12,"hash":1},{"puzzle_number":3,"hash":2}]})";
    // Has to exist before the load, as the warnings are written during it.
    engine::LogCapture log;
    page_->LoadSavedData(GameProgressionRecord::FromJson(save, {1280.0f, 720.0f}));
    EXPECT_TRUE(View(1).Object().ActiveSelf());
    EXPECT_EQ(Weapon(2).ammo, 6);
    EXPECT_FALSE(View(2).Object().ActiveSelf());
    EXPECT_EQ(pickups_->drink_views[0]->bottles.size(), 1u);
    EXPECT_TRUE(pickups_->puzzle_views[3]->Object().ActiveSelf());
    EXPECT_EQ(pickups_->puzzle_views[3]->pickup.hash, 2);
    EXPECT_EQ(player_->scrapsAmount, 0);
    // Looks for a fragment in entries of level Warning only, so the rest of the message may change
    // but its level may not.
    const auto warned = [&](const std::string& part) {
        return std::any_of(log.Entries().begin(), log.Entries().end(), [&](const engine::LogEntry& entry) {
            return entry.level == engine::LogLevel::Warning && entry.text.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(warned("weapon_record entry with weapon_number 9"));
    EXPECT_TRUE(warned("weapon_number 2 has a negative ammo -3"));
    EXPECT_TRUE(warned("drink_record entry with drink_number -2"));
    EXPECT_TRUE(warned("health_record entry with health_kit_number 5"));
    EXPECT_TRUE(warned("puzzle_record entry with puzzle_number 12"));
    EXPECT_TRUE(warned("current_scrap -4"));
}

}  // namespace
}  // namespace kestro::testing
