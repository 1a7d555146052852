#pragma once
// Quality settings. A level (0 lowest .. 4 highest) sets the defaults below;
// each field can then be changed on its own.
//
//   level  render scale  clouds  filters drawn        particles  lod bias
//   0      0.5           0       essential only       25%        0.4
//   1      0.7           1       + cheap              50%        0.7
//   2      0.85          2       + medium             75%        1.0
//   3      1.0           3       all                  100%       1.5
//   4      1.0           3       all, antialias on    100%       2.0
// Essential: blood, lookup, shake, drunk. Cheap: colour filters. Medium: aberration,
// drops, sharpen, antialias. Expensive: glow, bloom, height fog.
namespace engine {

enum class FilterCost { Essential, Cheap, Medium, Expensive };

struct QualitySettings {
    int level = 3;
    float render_scale = 1.0f;  // 3D images draw at this fraction of the window, then upscale
    float lod_bias = 1.0f;      // stored for level-of-detail choosers
    int max_cloud_quality = 3;
    FilterCost max_filter_cost = FilterCost::Expensive;
    float particle_share = 1.0f;  // fraction of each system's particles drawn
    bool force_antialias = false;
    int target_frame_rate = 60;  // 0: unlimited
    bool vsync = true;
};

inline constexpr int kQualityLevelCount = 5;

// The defaults for a level (clamped to 0..4); frame rate and vsync are kept from `base`.
QualitySettings QualityForLevel(int level, const QualitySettings& base = {});

}  // namespace engine
