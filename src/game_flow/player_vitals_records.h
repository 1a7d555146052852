#pragma once
// Health and thirst at the last save; zero or less means "not saved", so not restored.
namespace kestro {

struct PlayerHealth {
    float health_status = 0.0f;

    PlayerHealth() = default;
    explicit PlayerHealth(float hstatus) : health_status(hstatus) {}
    bool is_valid() const { return health_status > 0.0f; }
    bool operator==(const PlayerHealth&) const = default;
};

struct PlayerThirst {
    float thirst_status = 0.0f;

    PlayerThirst() = default;
    explicit PlayerThirst(float tstatus) : thirst_status(tstatus) {}
    bool is_valid() const { return thirst_status > 0.0f; }
    bool operator==(const PlayerThirst&) const = default;
};

}  // namespace kestro
