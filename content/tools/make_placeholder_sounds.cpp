// Writes the placeholder sounds of the interface, pickups, interactions and
// ambience into content/sounds/: short tones for presses and alerts, noise for
// drawers, boxes and wind. Run after changing the list:
//   build/<dir>/make_placeholder_sounds content/sounds
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/clip_generator.h"
#include "engine/audio/wav_codec.h"

namespace {

struct Placeholder {
    const char* name;
    float tone_hz;  // 0: noise
    double seconds;
    float amplitude;
};

constexpr Placeholder kSounds[] = {
    {"menu_click", 880.0f, 0.08, 0.4f},        {"menu_refused", 180.0f, 0.3, 0.5f},
    {"main_theme", 220.0f, 4.0, 0.25f},        {"night_vision_on", 1320.0f, 0.4, 0.3f},
    {"ammo_pickup", 660.0f, 0.15, 0.4f},       {"weapon_pickup", 520.0f, 0.25, 0.4f},
    {"food_pickup", 740.0f, 0.15, 0.4f},       {"drink_pickup", 600.0f, 0.15, 0.4f},
    {"puzzle_pickup", 990.0f, 0.2, 0.4f},      {"ammo_use", 440.0f, 0.1, 0.4f},
    {"weapon_use", 392.0f, 0.15, 0.4f},        {"food_use", 494.0f, 0.2, 0.4f},
    {"drink_use", 587.0f, 0.2, 0.4f},          {"puzzle_use", 784.0f, 0.25, 0.4f},
    {"weapon_carry_error", 150.0f, 0.35, 0.5f}, {"not_allowed", 160.0f, 0.3, 0.5f},
    {"wood_drawer", 0.0f, 0.5, 0.3f},          {"metal_drawer", 0.0f, 0.4, 0.35f},
    {"shelf", 0.0f, 0.3, 0.3f},                {"box", 0.0f, 0.35, 0.3f},
    {"ambience_wind", 0.0f, 4.0, 0.15f},       {"alarm", 1040.0f, 1.2, 0.4f},
    {"kill_zone_hit", 110.0f, 0.6, 0.5f},
    // The player's body: pain, death, breath, heartbeat, steps and the underwater hum.
    {"pain_little_1", 330.0f, 0.25, 0.4f},     {"pain_little_2", 349.0f, 0.25, 0.4f},
    {"pain_big_1", 196.0f, 0.5, 0.5f},         {"pain_big_2", 208.0f, 0.5, 0.5f},
    {"pain_vomit", 262.0f, 0.4, 0.4f},         {"pain_drown", 147.0f, 0.6, 0.4f},
    {"player_die", 110.0f, 1.2, 0.5f},         {"player_die_drown", 98.0f, 1.4, 0.5f},
    {"heart_beat", 55.0f, 0.25, 0.6f},         {"catch_breath", 0.0f, 1.5, 0.25f},
    {"catch_breath_injured", 0.0f, 2.0, 0.3f}, {"step_dirt_1", 0.0f, 0.12, 0.3f},
    {"step_dirt_2", 0.0f, 0.12, 0.3f},         {"step_stone_1", 0.0f, 0.08, 0.35f},
    {"step_stone_2", 0.0f, 0.08, 0.35f},       {"underwater", 0.0f, 3.0, 0.12f},
    // The NPCs: zombie growls, alert, bite and vomit, the ambush scare, the ally's answers.
    {"zombie_growl", 82.0f, 1.0, 0.45f},       {"zombie_alert", 123.0f, 0.8, 0.5f},
    {"zombie_bite", 0.0f, 0.2, 0.5f},          {"zombie_vomit", 0.0f, 0.6, 0.4f},
    {"ambush_scare", 932.0f, 0.6, 0.5f},       {"ally_stay", 294.0f, 0.4, 0.4f},
    {"ally_follow", 392.0f, 0.4, 0.4f},        {"ally_move", 440.0f, 0.4, 0.4f},
    {"ally_joke", 523.0f, 1.5, 0.4f},
    // Weapons: shots, the bow, blades, the empty click, reloads, impacts by surface, the blast.
    {"colt_fire", 0.0f, 0.14, 0.6f},           {"rifle_fire", 0.0f, 0.1, 0.55f},
    {"shotgun_fire", 0.0f, 0.3, 0.65f},        {"bow_release", 196.0f, 0.12, 0.4f},
    {"blade_swing", 0.0f, 0.09, 0.25f},        {"dry_fire", 1760.0f, 0.03, 0.4f},
    {"weapon_reload", 0.0f, 0.35, 0.3f},       {"impact_default", 0.0f, 0.05, 0.3f},
    {"impact_wood", 0.0f, 0.08, 0.35f},        {"impact_metal", 2093.0f, 0.1, 0.3f},
    {"impact_stone", 0.0f, 0.06, 0.35f},       {"impact_flesh", 131.0f, 0.1, 0.35f},
    {"impact_water", 0.0f, 0.2, 0.25f},        {"explosion", 0.0f, 1.2, 0.7f},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_placeholder_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::uint32_t seed = 1;
    for (const Placeholder& sound : kSounds) {
        // Low rates keep the committed files small; these only have to be heard.
        const engine::GeneratedClipSettings settings{.seconds = sound.seconds, .sample_rate = 11025,
                                                     .amplitude = sound.amplitude};
        const engine::AudioClipResult clip = sound.tone_hz > 0.0f
                                                 ? engine::GenerateTone(sound.name, sound.tone_hz, settings)
                                                 : engine::GenerateNoise(sound.name, seed++, settings);
        if (!clip.clip) {
            std::fprintf(stderr, "make_placeholder_sounds: %s: %s\n", sound.name, clip.error.c_str());
            return 1;
        }
        const std::string error = engine::WriteWavFile(folder / (std::string(sound.name) + ".wav"), *clip.clip);
        if (!error.empty()) {
            std::fprintf(stderr, "make_placeholder_sounds: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
