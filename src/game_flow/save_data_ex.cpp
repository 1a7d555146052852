/*
 * Carries a level's state across a save. When the checkpoint raises its save event,
 * PreprationForSave copies solved and done flags, the status area and the camera's look into the
 * `current...` fields and `idOfStatusArea`, which are marked as saved. On the next start OnStart
 * goes the other way and applies those fields to the scene's objects, matching each `all...` list
 * with its `current...` list.
 */
#include "game_flow/save_data_ex.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/lights/render_settings.h"
#include "game_flow/checkpoint.h"
#include "game_flow/snapshot_view.h"
#include "levels/in_game_loading.h"
#include "levels/radio_message.h"
#include "levels/show_inventory.h"
#include "levels/zoned_puzzle_animations.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

KESTRO_REGISTER(SaveDataEx)

void SaveDataEx::Describe(engine::Describer<SaveDataEx>& d) {
    d.Field("allPickupAbleObjects", &SaveDataEx::allPickupAbleObjects)
        .Field("currentPickupAbleObjects", &SaveDataEx::currentPickupAbleObjects, engine::kFieldSaved)
        .Field("allAnimZone", &SaveDataEx::allAnimZone)
        .Field("currentAnimZone", &SaveDataEx::currentAnimZone, engine::kFieldSaved)
        .Field("allShowInventories", &SaveDataEx::allShowInventories)
        .Field("currentShowInventories", &SaveDataEx::currentShowInventories, engine::kFieldSaved)
        .Field("allradioMessages", &SaveDataEx::allradioMessages)
        .Field("currentRadioMessages", &SaveDataEx::currentRadioMessages, engine::kFieldSaved)
        .Field("inGameLoadings", &SaveDataEx::inGameLoadings)
        .Field("idOfStatusArea", &SaveDataEx::idOfStatusArea, engine::kFieldSaved)
        .Field("currentColor", &SaveDataEx::currentColor, engine::kFieldSaved)
        .Field("currentFar", &SaveDataEx::currentFar, engine::kFieldSaved)
        .Field("mainCam", &SaveDataEx::mainCam)
        .Field("currentCameraClearFlags", &SaveDataEx::currentCameraClearFlags, engine::kFieldSaved)
        .Method("PreprationForSave", &SaveDataEx::PreprationForSave);
}

void SaveDataEx::OnStart() {
    Checkpoint::OnSaveGame.Add(*this, &SaveDataEx::PreprationForSave);
    engine::Log::Info("Subscurbe PreprationForSave");
    // InGameLoading::ID is shared by the whole class and is what the next save reads back, so it
    // has to be restored even if no loading area matches.
    InGameLoading::ID = idOfStatusArea;

    mainCam = engine::Camera::Main();
    // One saved colour serves both the fog and the camera background; saving takes it from the
    // camera. It is applied on every start, so the field's value also decides the look when
    // nothing was saved.
    engine::RenderSettings::fog_color = currentColor;
    if (mainCam) {
        mainCam->background_color = currentColor;
        mainCam->clear_flags = currentCameraClearFlags;
        ApplySavedFar(*mainCam, currentFar);
    }

    for (const auto& loading : inGameLoadings) {
        // Only the first area with the saved id is started.
        if (loading && loading->idIn == idOfStatusArea) {
            loading->StartLoading();
            break;
        }
    }
    // A scene edited after the save may list more or fewer than were saved.
    ForEachPair(allPickupAbleObjects, currentPickupAbleObjects, [](auto& pickup, const auto& kept) {
        // An empty saved entry means the pickup is gone, so its counterpart in the scene is
        // removed.
        if (pickup && !kept) engine::Destroy(&pickup->Object());
    });
    ForEachPair(allAnimZone, currentAnimZone, [](auto& zone, bool solved) {
        if (zone && solved) zone->isSolved = true;
    });
    ForEachPair(allShowInventories, currentShowInventories, [](auto& spot, bool solved) {
        if (!spot || !solved) return;
        // Unlike the animation zones, where the flag is enough, a solved spot must also run its
        // activation again.
        spot->isSolved = true;
        spot->ActiveZonePuzzle();
    });
    ForEachPair(allradioMessages, currentRadioMessages, [](auto& message, bool done) {
        if (!message || !done) return;
        // Marked before its object is destroyed, so code that still reaches the message sees it as
        // done.
        message->isDone = true;
        engine::Destroy(&message->Object());
    });
}

void SaveDataEx::OnDestroy() {
    Checkpoint::OnSaveGame.Remove(*this, &SaveDataEx::PreprationForSave);
    engine::Log::Info("unsubscirbe PreprationForSave");
}

void SaveDataEx::PreprationForSave() {
    engine::Log::Info("run PreprationForSave");
    // A failure is logged and does not reach the code that raised the save event. Fields not yet
    // copied then keep their earlier values: if the radio messages throw, the area id and the
    // camera values stay old.
    try {
        CopyFlags(allAnimZone, currentAnimZone, [](const ZonedPuzzleAnimations& zone) { return zone.isSolved; });
        CopyFlags(allShowInventories, currentShowInventories, [](const ShowInventory& spot) { return spot.isSolved; });
        CopyFlags(allradioMessages, currentRadioMessages, [](const RadioMessage& message) { return message.isDone; });
        idOfStatusArea = InGameLoading::ID;
        // Without a camera the last known colour, far plane and clear flags are kept.
        if (mainCam) {
            currentColor = mainCam->background_color;
            currentFar = mainCam->far_clip_plane;
            currentCameraClearFlags = mainCam->clear_flags;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error during game save: ") + error.what());
    }
}

}  // namespace kestro
