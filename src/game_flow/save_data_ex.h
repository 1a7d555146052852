#pragma once
// The scene-state snapshot of a level: just before each checkpoint's auto-save
// it copies the puzzle zones, radio messages, current area and camera into
// saved fields, and when the scene starts again it applies what was restored.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/render/camera/camera_component.h"

namespace kestro {

class InGameLoading;
class KestroPickup;
class RadioMessage;
class ShowInventory;
class ZonedPuzzleAnimations;

class SaveDataEx : public engine::Component {
    KESTRO_COMPONENT(SaveDataEx, engine::Component)

public:
    std::vector<engine::Ref<KestroPickup>> allPickupAbleObjects;
    // The same pickups; the auto-save keeps a taken one as empty.
    std::vector<engine::Ref<KestroPickup>> currentPickupAbleObjects;  // saved
    std::vector<engine::Ref<ZonedPuzzleAnimations>> allAnimZone;
    std::vector<bool> currentAnimZone;  // saved
    std::vector<engine::Ref<ShowInventory>> allShowInventories;
    std::vector<bool> currentShowInventories;  // saved
    std::vector<engine::Ref<RadioMessage>> allradioMessages;
    std::vector<bool> currentRadioMessages;  // saved
    std::vector<engine::Ref<InGameLoading>> inGameLoadings;
    int idOfStatusArea = 0;             // saved
    engine::Color currentColor{0.0f};   // saved
    float currentFar = 0.0f;            // saved
    engine::Ref<engine::Camera> mainCam;
    engine::CameraClearFlags currentCameraClearFlags = engine::CameraClearFlags::Skybox;  // saved

    void OnStart() override;
    void OnDestroy() override;

    void PreprationForSave();
};

}  // namespace kestro
