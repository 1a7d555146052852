/*
 * Holds one process-wide settings value that the setters change in place and readers see at once.
 */
#include "engine/render/quality/quality_control.h"

#include <algorithm>

namespace engine {

QualitySettings& Quality::State() {
    // Built on first use, so it does not depend on the start-up order of other globals.
    static QualitySettings settings = QualityForLevel(3);
    return settings;
}

// Replaces an earlier SetRenderScale or SetLodBias with the level's own values.
void Quality::SetLevel(int level) { State() = QualityForLevel(level, State()); }

void Quality::SetRenderScale(float scale) { State().render_scale = std::clamp(scale, 0.1f, 2.0f); }

void Quality::Reset() { State() = QualityForLevel(3); }

// Floats are compared exactly. A field added to QualitySettings must be added here too, or changes
// to it go unnoticed.
bool SameQuality(const QualitySettings& a, const QualitySettings& b) {
    return a.level == b.level && a.render_scale == b.render_scale && a.lod_bias == b.lod_bias &&
           a.max_cloud_quality == b.max_cloud_quality && a.max_filter_cost == b.max_filter_cost &&
           a.particle_share == b.particle_share && a.force_antialias == b.force_antialias &&
           a.target_frame_rate == b.target_frame_rate && a.vsync == b.vsync;
}

}  // namespace engine
