#pragma once
// Supplies placed where the balancer stands when the scene starts: ammunition
// when the player runs short, water when none is carried, and a health kit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace kestro {

class AmmoSystem : public engine::Component {
    KESTRO_COMPONENT(AmmoSystem, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> ammoObjects;
    int amountCheck = 40;

    void OnStart() override;

private:
    engine::Routine CheckAmmo();
};

class WaterBalance : public engine::Component {
    KESTRO_COMPONENT(WaterBalance, engine::Component)

public:
    engine::Ref<engine::SceneObject> waterBottle;

    void OnStart() override;
};

class HealthSystemBalance : public engine::Component {
    KESTRO_COMPONENT(HealthSystemBalance, engine::Component)

public:
    engine::Ref<engine::SceneObject> healthKit;
    engine::Ref<engine::SceneObject> smallHealthKit;
    bool isSmall = false;

    void OnStart() override;
};

}  // namespace kestro
