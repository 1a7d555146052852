#pragma once
// A point of a level where the game is saved: the scene state through the
// component auto-save, then the player's pose and this checkpoint's identity
// into the progress record. With `hasTrigger` the player saves by walking in,
// once per scene load.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace kestro {

class Checkpoint : public engine::Component {
    KESTRO_COMPONENT(Checkpoint, engine::Component)

public:
    // Raised during every checkpoint save, before the auto-save writes: the scene
    // snapshots copy live state into their saved fields.
    static inline engine::Event<> OnSaveGame;

    int hash = 0;
    engine::Vector3 cp_position{0.0f};

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Saves whatever `hasTrigger` says.
    void Save();
    engine::Routine SaveGame();
    void SetCheckPoint();
    void GenerateHash();

private:
    bool hasTrigger = false;
};

}  // namespace kestro
