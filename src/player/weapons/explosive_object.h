#pragma once
// A prop that blows up once its health is spent (a fuel barrel), and the
// explosive arrow's blast: damage and a push that fall off with distance.
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kestro {

class ExplosiveObject : public engine::Component {
    KESTRO_COMPONENT(ExplosiveObject, engine::Component)

public:
    float hitPoints = 30.0f;
    float radius = 5.0f;
    float damage = 150.0f;  // at the centre; none at the edge
    float force = 12.0f;    // the push on loose bodies at the centre, metres per second
    bool byPlayer = true;   // its blast counts as the player's hit
    engine::Ref<engine::SceneObject> explosionEffect;  // moved to the blast and played
    engine::AssetRef<engine::AudioClipAsset> explosionSound;
    bool exploded = false;

    void ApplyDamage(float damage);
    // Blows up now, once: the blast, its effect and sound; the object goes.
    void Detonate();

private:
    void Blast(const engine::Vector3& center);
};

}  // namespace kestro
