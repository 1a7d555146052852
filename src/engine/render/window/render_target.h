#pragma once
// Internal: an offscreen colour texture with optional depth, and framebuffers
// that draw into colour plus depth (scene) or colour only (screen filters).
#include <cstdint>

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Remakes the textures when the size changes; throws RenderError when the
    // driver rejects the framebuffer.
    void Ensure(int width, int height, bool with_depth);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t ColorTexture() const { return color_; }
    std::uint32_t DepthTexture() const { return depth_; }
    void BindForScene() const;  // colour and depth
    void BindColorOnly() const;
    std::uint32_t ColorFramebuffer() const { return color_framebuffer_; }

private:
    void Release();

    int width_ = 0, height_ = 0;
    bool with_depth_ = false;
    std::uint32_t color_ = 0, depth_ = 0;
    std::uint32_t scene_framebuffer_ = 0, color_framebuffer_ = 0;
    std::uint64_t context_id_ = 0;
};

}  // namespace engine
