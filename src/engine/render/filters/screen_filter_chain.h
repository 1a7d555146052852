#pragma once
// Internal: runs a camera's screen filters over its viewport, ping-ponging
// between the scene target and a spare target of the same size.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/camera/camera.h"
#include "engine/render/filters/screen_filters.h"
#include "engine/render/meshes/shader.h"
#include "engine/render/quality/quality.h"
#include "engine/render/window/render_target.h"

namespace engine {

struct FilterPassContext {
    PixelRect viewport;  // in target pixels
    float time = 0.0f;
    Matrix4 inverse_projection{1.0f};
    Matrix4 camera_to_world{1.0f};
    FilterCost max_cost = FilterCost::Expensive;
    bool force_antialias = false;
};

FilterCost CostOf(const ScreenFilter& filter);
bool IsEnabled(const ScreenFilter& filter);

class ScreenFilterChain {
public:
    ScreenFilterChain();
    ~ScreenFilterChain();
    ScreenFilterChain(const ScreenFilterChain&) = delete;
    ScreenFilterChain& operator=(const ScreenFilterChain&) = delete;

    // The result ends up in `scene`'s colour texture.
    void Run(const std::vector<ScreenFilter>& filters, RenderTarget& scene, RenderTarget& spare,
             const FilterPassContext& context);

private:
    enum Pass {
        kBlood, kLookup, kBrightness, kAberration, kEarthquake, kDrunk, kDrops, kGlow, kSharpen, kGrading,
        kBloomBright, kBloomBlur, kBloomCombine, kAntialias, kHeightFog, kPassCount
    };
    const ShaderProgram& Program(Pass pass);
    // Draws `pass` reading `source` (the viewport `source_rect` of it) into the bound framebuffer.
    void Draw(const ShaderProgram& program, std::uint32_t source, int source_width, int source_height,
              const PixelRect& source_rect, const PixelRect& target_rect, const FilterPassContext& context);
    void ApplyOne(const ScreenFilter& filter, std::uint32_t source, RenderTarget& destination,
                  const RenderTarget& scene, const FilterPassContext& context);
    void ApplyBloom(const BloomFilter& bloom, std::uint32_t source, RenderTarget& destination,
                    const RenderTarget& scene, const FilterPassContext& context);

    std::array<std::unique_ptr<ShaderProgram>, kPassCount> programs_;
    std::shared_ptr<Texture> night_vision_;
    RenderTarget bloom_a_, bloom_b_;
    std::uint32_t empty_vertex_array_ = 0;
    std::uint64_t context_id_ = 0;
};

}  // namespace engine
