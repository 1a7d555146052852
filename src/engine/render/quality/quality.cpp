/*
 * Builds a full set of quality settings by laying one row of a fixed table over a base.
 */
#include "engine/render/quality/quality.h"

#include <algorithm>

namespace engine {

QualitySettings QualityForLevel(int level, const QualitySettings& base) {
    struct Row {
        float render_scale;
        int clouds;
        FilterCost filters;
        float particles;
        float lod_bias;
    };
    // The row index is the level. A row left out would be filled with zeros without an error, so
    // keep the rows and kQualityLevelCount in step.
    static constexpr Row kRows[kQualityLevelCount] = {
        {0.5f, 0, FilterCost::Essential, 0.25f, 0.4f},
        {0.7f, 1, FilterCost::Cheap, 0.5f, 0.7f},
        {0.85f, 2, FilterCost::Medium, 0.75f, 1.0f},
        {1.0f, 3, FilterCost::Expensive, 1.0f, 1.5f},
        {1.0f, 3, FilterCost::Expensive, 1.0f, 2.0f},
    };
    // Fields not assigned below carry over from the base.
    QualitySettings settings = base;
    // Level 9 is stored as 4 and level -2 as 0.
    settings.level = std::clamp(level, 0, kQualityLevelCount - 1);
    const Row& row = kRows[settings.level];
    settings.render_scale = row.render_scale;
    settings.max_cloud_quality = row.clouds;
    settings.max_filter_cost = row.filters;
    settings.particle_share = row.particles;
    settings.lod_bias = row.lod_bias;
    settings.force_antialias = settings.level == kQualityLevelCount - 1;
    return settings;
}

}  // namespace engine
