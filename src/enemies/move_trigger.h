#pragma once
// One link of a scripted lead: the player walking in sends its NPC to the
// link's position and arms the next link; on arrival the NPC turns to face the
// player and this link goes away.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/transform.h"

namespace engine {
class Collider;
}

namespace kestro {

class AI;

class MoveTrigger : public engine::Component {
    KESTRO_COMPONENT(MoveTrigger, engine::Component)

public:
    engine::Ref<AI> npcToMove;
    engine::Ref<engine::Transform> movePosition;
    bool runToGoal = false;
    bool moved = false;
    bool rotated = false;
    engine::Ref<MoveTrigger> nextMoveTrigger;
    bool isStartingTrigger = false;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> followSnds;
    float followVol = 0.7f;

    void OnStart() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnFrame() override;
};

}  // namespace kestro
