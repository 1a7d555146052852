#pragma once
// The weapon in hand. So far only what a hit on the player reads: whether the
// weapon blocks while zoomed, how much and from how wide, when it last fired, and
// whether it is firing.
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class WeaponBehavior : public engine::Component {
    KESTRO_COMPONENT(WeaponBehavior, engine::Component)

public:
    float fireRate = 0.1f;        // seconds between shots
    float shootStartTime = -16.0f;  // game time of the last shot
    bool shooting = false;
    bool zoomIsBlock = false;     // zoom raises a block instead of aiming
    float blockDefenseAmt = 0.0f;  // share of a blocked hit taken away, 0..1
    bool onlyBlockMelee = false;
    float blockCoverage = 0.0f;   // least dot of the attacker's direction with the view
    bool hitCancelsBlock = false;
    engine::AssetRef<engine::AudioClipAsset> blockSound;
};

}  // namespace kestro
