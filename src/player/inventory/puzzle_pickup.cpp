/*
 * Carries out the taking of a puzzle item around the shared pickup steps of the base class. Setup
 * switches the follow-up objects off. Taking the item switches the trigger objects on, marks the
 * listed spots solved, files the item with the hub's pickup system and only then switches the
 * follow-up objects on.
 */
#include "player/inventory/puzzle_pickup.h"

#include "engine/core/describer.h"
#include "levels/show_inventory.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_system.h"

namespace kestro {
namespace {

// Empty references are skipped, so one unset entry doesn't stop the objects after it from being
// switched.
void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

KESTRO_REGISTER(PuzzlePickup)

void PuzzlePickup::Describe(engine::Describer<PuzzlePickup>& d) {
    d.Field("puzzle_number", &PuzzlePickup::puzzle_number)
        .Field("pickupSound", &PuzzlePickup::pickupSound)
        .Field("isUed", &PuzzlePickup::isUed)
        .Field("isActionAfterPickup", &PuzzlePickup::isActionAfterPickup)
        .Field("actionAfterPickup", &PuzzlePickup::actionAfterPickup)
        .Field("_showInventory", &PuzzlePickup::_showInventory)
        .Field("taskTriggerGameObject", &PuzzlePickup::taskTriggerGameObject)
        .Field("hasMessageBox", &PuzzlePickup::hasMessageBox)
        .Field("messageBox", &PuzzlePickup::messageBox);
}

void PuzzlePickup::SetUp() {
    // Set before the base setup, so that base code reading the type finds it filled in.
    type = Helpers::PickupType::PUZZLE;
    KestroPickup::SetUp();
    if (isActionAfterPickup) SetAll(actionAfterPickup, false);
}

void PuzzlePickup::PickUpItem() {
    SetAll(taskTriggerGameObject, true);
    KestroPickup::PickUpItem();
    for (const auto& spot : _showInventory)
        if (spot) {
            // The flag goes first: ActiveZonePuzzle then runs on a spot that already counts as
            // solved.
            spot->isSolved = true;
            spot->ActiveZonePuzzle();
        }
    // With no pickup system nothing is filed, but the sound and the steps after it still run.
    if (PickupSystem* pickups = HubPickupSystem()) pickups->AddPuzzlePickup(puzzle_number, pickup_hash);
    PlayAtPickup(pickupSound);
    HidePickupParticle(true);
    if (isActionAfterPickup) SetAll(actionAfterPickup, true);
    if (hasMessageBox && messageBox) messageBox->SetActive(false);
}

}  // namespace kestro
