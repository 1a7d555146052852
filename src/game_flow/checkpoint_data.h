#pragma once
// The player's pose at the last checkpoint and that checkpoint's hash.
#include "engine/core/describer.h"
#include "engine/core/math.h"

namespace kestro {

struct CheckpointData {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int checkpoint_hash = 0;

    CheckpointData() = default;
    CheckpointData(float pos_x, float pos_y, float pos_z, float rot_x, float rot_y, float rot_z, float rot_w, int hash)
        : position(pos_x, pos_y, pos_z), rotation(rot_w, rot_x, rot_y, rot_z), checkpoint_hash(hash) {}

    // Away from SAFE_ZONE (by the engine's vector equality) and with a hash other than -1.
    bool is_valid() const;
    bool operator==(const CheckpointData&) const = default;

    static void Describe(engine::Describer<CheckpointData>& d) {
        d.Lenient()
            .Field("position", &CheckpointData::position, engine::kFieldXyz)
            .Field("rotation", &CheckpointData::rotation, engine::kFieldXyz)
            .Field("checkpoint_hash", &CheckpointData::checkpoint_hash);
    }
};

}  // namespace kestro
