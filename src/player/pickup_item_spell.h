#pragma once
// A spell item lying in a level: used, it shows its picture on the HUD and goes.
#include "engine/core/asset.h"
#include "engine/core/describer_fwd.h"
#include "levels/puzzle_system.h"

namespace kestro {

class PickupItemSpell : public PuzzleSystem {
    KESTRO_COMPONENT(PickupItemSpell, PuzzleSystem)

public:
    engine::AssetRef<engine::Asset> itemIndicatorImage;

    void Action() override;
};

}  // namespace kestro
