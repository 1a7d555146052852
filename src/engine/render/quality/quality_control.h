#pragma once
// The run's quality settings, changed by game code (menus, adaptive controllers)
// and applied by the render service at the start of the next drawn frame.
#include "engine/render/quality/quality.h"

namespace engine {

class Quality {
public:
    static const QualitySettings& Current() { return State(); }

    static int Level() { return State().level; }
    // The level's defaults (see quality.h), clamped to 0..4; frame rate and vsync stay.
    static void SetLevel(int level);

    static float RenderScale() { return State().render_scale; }
    // Clamped to 0.1..2 like the renderer does.
    static void SetRenderScale(float scale);
    static float LodBias() { return State().lod_bias; }
    static void SetLodBias(float bias) { State().lod_bias = bias; }

    // 0 or less: unlimited.
    static int TargetFrameRate() { return State().target_frame_rate; }
    static void SetTargetFrameRate(int frames_per_second) { State().target_frame_rate = frames_per_second; }
    // 0 turns vsync off; any positive count turns it on.
    static int VsyncCount() { return State().vsync ? 1 : 0; }
    static void SetVsyncCount(int count) { State().vsync = count > 0; }

    // Back to level 3 at 60 frames per second with vsync.
    static void Reset();

private:
    static QualitySettings& State();
};

bool SameQuality(const QualitySettings& a, const QualitySettings& b);

}  // namespace engine
