#pragma once
// Health and thirst at the last save; zero or less means "not saved", so not restored.
#include "engine/core/describer.h"

namespace kestro {

struct PlayerHealth {
    float health_status = 0.0f;

    PlayerHealth() = default;
    explicit PlayerHealth(float hstatus) : health_status(hstatus) {}
    bool is_valid() const { return health_status > 0.0f; }
    bool operator==(const PlayerHealth&) const = default;

    static void Describe(engine::Describer<PlayerHealth>& d) {
        d.Lenient().Field("health_status", &PlayerHealth::health_status);
    }
};

struct PlayerThirst {
    float thirst_status = 0.0f;

    PlayerThirst() = default;
    explicit PlayerThirst(float tstatus) : thirst_status(tstatus) {}
    bool is_valid() const { return thirst_status > 0.0f; }
    bool operator==(const PlayerThirst&) const = default;

    static void Describe(engine::Describer<PlayerThirst>& d) {
        d.Lenient().Field("thirst_status", &PlayerThirst::thirst_status);
    }
};

}  // namespace kestro
