/*
 * Applies the restored prison state when the scene starts, then subscribes to the checkpoint's
 * save event so that each save refreshes the colour and far distance from the main camera. The
 * saved fields must be restored before the start, since the start reads them at once. The
 * subscription is undone on destruction.
 */
#include "game_flow/save_data_prison.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/lights/render_settings.h"
#include "game_flow/checkpoint.h"
#include "game_flow/snapshot_view.h"

namespace kestro {

KESTRO_REGISTER(SaveDataPrison)

void SaveDataPrison::Describe(engine::Describer<SaveDataPrison>& d) {
    d.Field("allSaveObject", &SaveDataPrison::allSaveObject)
        .Field("currentSaveObject", &SaveDataPrison::currentSaveObject, engine::kFieldSaved)
        .Field("currentColor", &SaveDataPrison::currentColor, engine::kFieldSaved)
        .Field("currentFar", &SaveDataPrison::currentFar, engine::kFieldSaved)
        .Field("mainCam", &SaveDataPrison::mainCam)
        .Method("PreprationForSave", &SaveDataPrison::PreprationForSave);
}

void SaveDataPrison::OnStart() {
    ForEachPair(allSaveObject, currentSaveObject, [](auto& object, const auto& kept) {
        // An empty saved entry beside a live object means it was gone at the save, so it goes
        // again.
        if (object && !kept) engine::Destroy(object.Get());
    });
    mainCam = engine::Camera::Main();
    engine::RenderSettings::fog_color = currentColor;
    if (mainCam) {
        mainCam->background_color = currentColor;
        // The distance is passed by reference: a saved 3 leaves the camera alone but turns
        // currentFar itself into 40.
        ApplySavedFar(*mainCam, currentFar);
    }
    engine::Log::Info("sub datasave prison");
    Checkpoint::OnSaveGame.Add(*this, &SaveDataPrison::PreprationForSave);
}

void SaveDataPrison::OnDestroy() {
    engine::Log::Info("unsub savedataprison");
    Checkpoint::OnSaveGame.Remove(*this, &SaveDataPrison::PreprationForSave);
}

void SaveDataPrison::PreprationForSave() {
    engine::Log::Info("PreprationForSave savedata prison");
    // Looked up again at each save, as the main camera may have changed since the start.
    mainCam = engine::Camera::Main();
    // During a camera cut there may be no main camera: the last values stand.
    if (!mainCam) return;
    currentColor = mainCam->background_color;
    currentFar = mainCam->far_clip_plane;
}

}  // namespace kestro
