#pragma once
// A puzzle item in the level: taken, it arms the spots that accept it, goes into
// its puzzle slot and may switch level objects on or off.
#include <vector>

#include "engine/core/scene_object.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class ShowInventory;

class PuzzlePickup : public KestroPickup {
    KESTRO_COMPONENT(PuzzlePickup, KestroPickup)

public:
    int puzzle_number = 0;
    Clip pickupSound;
    bool isUed = false;
    bool isActionAfterPickup = false;
    std::vector<engine::Ref<engine::SceneObject>> actionAfterPickup;
    std::vector<engine::Ref<ShowInventory>> _showInventory;
    std::vector<engine::Ref<engine::SceneObject>> taskTriggerGameObject;
    bool hasMessageBox = false;
    engine::Ref<engine::SceneObject> messageBox;

    void SetUp() override;
    void PickUpItem() override;
};

}  // namespace kestro
