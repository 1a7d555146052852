/*
 * Keeps the GL objects and the pending vertex batch for the 2D pass. Construction needs a current
 * context with its functions loaded, and copying is disabled because the destructor deletes the
 * handles.
 */
#pragma once
// Internal: draws a UiLayer in screen pixels into the bound framebuffer,
// batching quads that share a texture.
#include <memory>
#include <vector>

#include "engine/render/meshes/shader.h"
#include "engine/render/ui2d/font.h"
#include "engine/render/ui2d/ui.h"

namespace engine {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiLayer& layer, ScreenSize screen);

private:
    // Uploaded as raw bytes: field order and types must match the attribute offsets set in the
    // constructor.
    struct Vertex {
        float x, y, local_x, local_y, u, v, r, g, b, a, fill_method, fill_amount;
    };
    void AddQuad(const Texture* texture, const ScreenRect& rect, Vector2 uv_min, Vector2 uv_max,
                 const Color& color, FillMethod fill, float fill_amount);
    void Flush();
    Font& DefaultFont();

    ShaderProgram program_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Font> default_font_;
    std::vector<Vertex> vertices_;
    // Not owned; it means something only within one Draw, which resets it at the start.
    const Texture* batch_texture_ = nullptr;
    std::uint32_t vertex_array_ = 0, vertex_buffer_ = 0;
    std::uint64_t context_id_ = 0;
};

}  // namespace engine
