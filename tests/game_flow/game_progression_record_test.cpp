/*
 * Checks the rules by which a GameProgressionRecord takes in new state, without a hub or a save
 * file. The inventory tests build slot objects in a small world, wrap their views in the Carried
 * types and pass these to the record's Set methods, often several times, because a repeated save
 * must update entries and not pile them up. The remaining tests cover checkpoint validity, level
 * numbers, the messages for absent arrays and the JSON wrapper around lists.
 */
#include "game_flow/game_progression_record.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game_flow/json_helper.h"
#include "headless_screen.h"
#include "player/inventory/carried_records.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/weapon_view.h"
#include "support/thrown_message.h"

namespace kestro {
namespace {

using engine::testing::ThrownMessage;

// A checkpoint needs both a position away from the safe zone and a hash other than -1. Position is
// compared by squared distance with a tiny tolerance: an offset of 0.000009 still counts as the
// same place, 0.00002 does not. Hash 0 is an ordinary value.
TEST(CheckpointDataTest, ValidOnlyAwayFromTheSafeZoneAndWithAHash) {
    const struct {
        engine::Vector3 position;
        int hash;
        bool valid;
    } cases[] = {
        {{-10000.0f, -10000.0f, 0.0f}, 77, false},          // exactly the safe zone
        {{-10000.0f, -10000.0f, 0.000009f}, 77, false},     // squared distance 8.1e-11: still "equal"
        {{-10000.0f, -10000.0f, 0.00002f}, 77, true},       // 4e-10
        {{-9999.0f, -10000.0f, 0.0f}, 77, true},
        {{3.0f, 1.0f, 2.0f}, -1, false},                    // the empty hash
        {{3.0f, 1.0f, 2.0f}, 0, true},
    };
    for (const auto& c : cases) {
        const CheckpointData checkpoint(c.position.x, c.position.y, c.position.z, 0, 0, 0, 1, c.hash);
        EXPECT_EQ(checkpoint.is_valid(), c.valid) << c.position.z << " " << c.hash;
    }
    EXPECT_FALSE(GameProgressionRecord::ReturnRawCheckpoint().is_valid());
}

TEST(GameProgressionRecordTest, SetCurrentLevelTreatsEverythingBelowTwoAsTheMenu) {
    const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}, {20, 20}};
    for (const auto& [given, expected] : cases) {
        // A new record for each case, so no level carries over from the one before.
        GameProgressionRecord record(testing::kHeadlessScreen);
        EXPECT_EQ(record.SetCurrentLevel(given).current_level, expected) << given;
    }
}

// The hash alone decides: the second checkpoint lies at (9, 9, 9) but has hash 50 again, so it is
// refused and the stored position stays at (1, 2, 3).
TEST(GameProgressionRecordTest, CheckpointIsStoredOnlyWhenItsHashChanges) {
    GameProgressionRecord record(testing::kHeadlessScreen);
    const CheckpointData first(1, 2, 3, 0, 0, 0, 1, 50);
    EXPECT_TRUE(record.CanSetCheckpoint(first));
    EXPECT_EQ(record.last_checkpoint, first);
    EXPECT_FALSE(record.CanSetCheckpoint(CheckpointData(9, 9, 9, 0, 0, 0, 1, 50)));
    EXPECT_EQ(record.last_checkpoint, first);
    // A new record starts at level -1, so one increase gives 0. IncreaseLevel does not raise low
    // numbers to 1 as SetCurrentLevel does.
    record.IncreaseLevel().RemoveOldCheckpointOnNewLevel();
    EXPECT_EQ(record.current_level, 0);
    EXPECT_EQ(record.last_checkpoint, GameProgressionRecord::ReturnRawCheckpoint());
}

// An inventory page: slot objects under one parent, each with its view.
class InventoryPage : public ::testing::Test {
protected:
    // Puts the view directly on the slot object, so the slot's place under the page gives its
    // number. Inactive slots are created too, because they take up a position.
    template <class View>
    View& AddSlot(engine::Transform& parent, bool active = true) {
        engine::SceneObject& slot = world_.CreateObject("slot", &parent);
        slot.SetActive(active);
        return slot.AddComponent<View>();
    }
    // Drink and kit views sit inside a slot object: their number is the slot's position.
    template <class View>
    View& AddNestedSlot(engine::Transform& parent, bool active = true) {
        engine::SceneObject& slot = world_.CreateObject("slot", &parent);
        engine::SceneObject& view = world_.CreateObject("view", &slot.GetTransform());
        slot.SetActive(active);
        return view.AddComponent<View>();
    }
    // Each call makes a separate page, so slot positions start from 0 in each test.
    engine::Transform& Page() { return world_.CreateObject("page").GetTransform(); }

    engine::World world_;
    GameProgressionRecord record_{testing::kHeadlessScreen};
};

// Slots are knife 0, bow 1 and pistol 2. The bow is hidden at first, so the first saves hold only
// 0 and 2; once shown, it is added at index 2 with weapon number 1. Index and weapon number
// therefore differ, and code must look entries up by number.
TEST_F(InventoryPage, SetWeaponsMergesBySlotAndAppendsNewSlots) {
    engine::Transform& page = Page();
    WeaponView& knife = AddSlot<WeaponView>(page);
    WeaponView& bow = AddSlot<WeaponView>(page, false);
    WeaponView& pistol = AddSlot<WeaponView>(page);
    knife.pickups = {WeaponPickupModel(0, 0, 11)};
    knife.is_equipped = true;
    pistol._ammo = 12;
    const std::vector<engine::Ref<WeaponView>> views = {knife, bow, pistol};

    // Saving twice in a row must update the two entries and not add them again.
    record_.SetWeapons(CarriedWeapons(&views)).SetWeapons(CarriedWeapons(&views));
    ASSERT_EQ(record_.weapon_record.size(), 2u);
    EXPECT_EQ(record_.weapon_record[0].weapon_number, 0);
    EXPECT_EQ(record_.weapon_record[0].pickups, knife.pickups);
    EXPECT_EQ(record_.weapon_record[1].weapon_number, 2);
    EXPECT_EQ(record_.weapon_record[1].ammo, 12);

    // A weapon seen later is appended after the others, whatever its number; the record
    // holds copies, so later changes to the view do not leak in before the next save.
    bow.Object().SetActive(true);
    bow.is_equipped = true;
    knife.is_equipped = false;
    knife.pickups.clear();
    record_.SetWeapons(CarriedWeapons(&views));
    ASSERT_EQ(record_.weapon_record.size(), 3u);
    EXPECT_EQ(record_.weapon_record[2].weapon_number, 1);
    EXPECT_TRUE(record_.weapon_record[2].is_equipped);
    EXPECT_FALSE(record_.weapon_record[0].is_equipped);

    // The knife's slot is hidden now: its record stays, but not as a second equipped weapon.
    knife.is_equipped = true;
    // The first save marks the knife as equipped while it is visible. The second runs with it
    // hidden, so the flag has to be cleared in an entry that no carried view matches any more.
    record_.SetWeapons(CarriedWeapons(&views));
    knife.Object().SetActive(false);
    record_.SetWeapons(CarriedWeapons(&views));
    EXPECT_EQ(record_.weapon_record[0].weapon_number, 0);
    EXPECT_FALSE(record_.weapon_record[0].is_equipped);
    EXPECT_TRUE(record_.weapon_record[2].is_equipped);
}

// A drink's number is its slot position minus 2, so slots 0 and 2 give -2 and 0. The hidden slot
// between them is not in the list of views but still counts as a position. A negative number is
// valid here and must not be read as a missing entry.
TEST_F(InventoryPage, SetDrinksKeepsExactlyOneRecordPerActiveView) {
    engine::Transform& page = Page();
    DrinkView& first = AddNestedSlot<DrinkView>(page);   // slot 0: number -2
    AddNestedSlot<DrinkView>(page, false);
    DrinkView& third = AddNestedSlot<DrinkView>(page);   // slot 2: number 0
    first.bottles = {DrinkPickupModel(0, 1, 2, 3)};
    const std::vector<engine::Ref<DrinkView>> views = {first, third};
    for (int save = 0; save < 3; ++save) record_.SetDrinks(CarriedDrinks(&views));
    ASSERT_EQ(record_.drink_record.size(), 2u);
    EXPECT_EQ(record_.drink_record[0].drink_number, -2);
    EXPECT_EQ(record_.drink_record[0].bottles, first.bottles);
    EXPECT_EQ(record_.drink_record[1].drink_number, 0);
}

// The hidden first slot puts the kit at position 1, which for kits is the number itself, with no
// offset. The second save carries one more kit and must replace the contents of the same entry,
// not add another.
TEST_F(InventoryPage, SetHealthKitsMergesBySlot) {
    engine::Transform& page = Page();
    AddNestedSlot<HealthkitView>(page, false);
    HealthkitView& kit = AddNestedSlot<HealthkitView>(page);
    kit.kits = {HealthkitModel(1, 30, 5)};
    const std::vector<engine::Ref<HealthkitView>> views = {kit};
    record_.SetHealthKits(CarriedHealthKits(&views));
    kit.kits.push_back(HealthkitModel(1, 30, 6));
    record_.SetHealthKits(CarriedHealthKits(&views));
    ASSERT_EQ(record_.health_record.size(), 1u);
    EXPECT_EQ(record_.health_record[0].health_kit_number, 1);
    EXPECT_EQ(record_.health_record[0].kits, kit.kits);
}

// An item is told apart by its hash: saving number 3 with hash 900 twice gives one entry, and hash
// 901 adds a second. The view then no longer holds 900, yet that entry stays, so taken items are
// kept even when no view shows them.
TEST_F(InventoryPage, SetPuzzlesRecordsEachTakenItemOnce) {
    engine::Transform& page = Page();
    PuzzleView& key = AddSlot<PuzzleView>(page);
    key.pickup = KestroPickupModel(Helpers::PickupType::PUZZLE, 3, 900);
    const std::vector<engine::Ref<PuzzleView>> views = {key};
    record_.SetPuzzles(CarriedPuzzles(&views)).SetPuzzles(CarriedPuzzles(&views));
    ASSERT_EQ(record_.puzzle_record.size(), 1u);
    EXPECT_EQ(record_.puzzle_record[0], (PuzzleRecord{3, 900, false}));
    // A second world pickup of the same kind is its own item.
    key.pickup.hash = 901;
    record_.SetPuzzles(CarriedPuzzles(&views));
    EXPECT_EQ(record_.puzzle_record.size(), 2u);
}

// The temporaries are never used, so each message has to come from construction itself. A null
// pointer means that no array was set, which is different from an empty one.
TEST(CarriedRecordsTest, WithoutArraysThrowTheirMessages) {
    EXPECT_EQ(ThrownMessage([] { CarriedWeapons(nullptr); }), "Set Weapon Inventory Items from the inspector");
    EXPECT_EQ(ThrownMessage([] { CarriedDrinks(nullptr); }), "Set drinks Inventory Items from the inspector");
    EXPECT_EQ(ThrownMessage([] { CarriedHealthKits(nullptr); }), "Set health Inventory Items from the inspector");
    EXPECT_EQ(ThrownMessage([] { CarriedPuzzles(nullptr); }), "Set puzzle Inventory Items from the inspector");
}

// The compact form is compared character by character, which fixes the key names and their order.
// The form written with true is only read back, so its layout is free to change. An object without
// Items reads as an empty list and is not an error.
TEST(JsonHelperTest, WrapsArraysInItems) {
    const std::vector<PuzzleRecord> puzzles = {{1, 2, false}, {3, 4, true}};
    const std::string json = JsonHelper::ToJson(puzzles);
    EXPECT_EQ(json, R"({"Items":[{"puzzle_number":1,"hash":2,"used":false},{"puzzle_number":3,"hash":4,"used":true}]})");
    EXPECT_EQ(JsonHelper::FromJson<PuzzleRecord>(json), puzzles);
    EXPECT_EQ(JsonHelper::FromJson<PuzzleRecord>(JsonHelper::ToJson(puzzles, true)), puzzles);
    EXPECT_TRUE(JsonHelper::FromJson<PuzzleRecord>("{}").empty());
}

}  // namespace
}  // namespace kestro
