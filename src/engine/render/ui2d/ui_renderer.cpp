/*
 * Draws a layer's images and text as alpha-blended quads with one shader. Draw sets the GL state
 * and walks the items in order, AddQuad collects vertices while the texture stays the same, and
 * Flush uploads and draws what has been collected. Batches break on a texture change instead of
 * being sorted by texture, so later items still cover earlier ones.
 */
#include "engine/render/ui2d/ui_renderer.h"

#include <algorithm>

#include "engine/render/meshes/shader_sources.h"
#include "engine/render/ui2d/text_layout.h"
#include "engine/render/window/gl_functions.h"

namespace engine {

UiRenderer::UiRenderer()
    : program_("ui", shaders::kUiVertex, shaders::kUiFragment), white_(Texture::Solid(Color(1.0f))) {
    gl::GenVertexArrays(1, &vertex_array_);
    gl::GenBuffers(1, &vertex_buffer_);
    context_id_ = gl::ContextId();
    gl::BindVertexArray(vertex_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // A vertex is 12 floats: position and local position at offset 0, texture coordinates at 4,
    // colour at 6, fill method and amount at 10. The vertex array remembers these pointers and
    // their buffer, so Flush only has to bind it.
    const GLsizei stride = sizeof(Vertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
}

UiRenderer::~UiRenderer() {
    // Once the context is gone its handles are gone too, and the same numbers may name other
    // objects in a newer context.
    if (gl::ContextAlive(context_id_)) {
        gl::DeleteVertexArrays(1, &vertex_array_);
        gl::DeleteBuffers(1, &vertex_buffer_);
    }
}

// Loaded on the first text item without a font of its own, so a load failure is thrown out of Draw
// and not out of the constructor.
Font& UiRenderer::DefaultFont() {
    if (!default_font_) default_font_ = Font::LoadDefault();
    return *default_font_;
}

void UiRenderer::AddQuad(const Texture* texture, const ScreenRect& r, Vector2 uv_min, Vector2 uv_max,
                         const Color& c, FillMethod fill, float fill_amount) {
    // Flush binds batch_texture_, so the waiting quads must go out before it changes.
    if (texture != batch_texture_) {
        Flush();
        batch_texture_ = texture;
    }
    const float method = static_cast<float>(fill);
    const float amount = std::clamp(fill_amount, 0.0f, 1.0f);
    // Corners run counter-clockwise from the bottom left. The local pair spans 0 to 1 across the
    // quad whatever its texture coordinates are.
    const Vertex corners[4] = {
        {r.min.x, r.min.y, 0, 0, uv_min.x, uv_min.y, c.r, c.g, c.b, c.a, method, amount},
        {r.max.x, r.min.y, 1, 0, uv_max.x, uv_min.y, c.r, c.g, c.b, c.a, method, amount},
        {r.max.x, r.max.y, 1, 1, uv_max.x, uv_max.y, c.r, c.g, c.b, c.a, method, amount},
        {r.min.x, r.max.y, 0, 1, uv_min.x, uv_max.y, c.r, c.g, c.b, c.a, method, amount},
    };
    // Two triangles share the diagonal from corner 0 to corner 2, giving six vertices per quad.
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[index]);
}

void UiRenderer::Flush() {
    // Also covers the first AddQuad of a draw, when batch_texture_ is still null.
    if (vertices_.empty()) return;
    batch_texture_->Bind(0);
    gl::BindVertexArray(vertex_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void UiRenderer::Draw(const UiLayer& layer, ScreenSize screen) {
    if (layer.items.empty()) return;
    gl::Viewport(0, 0, screen.width, screen.height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("u_texture", 0);
    program_.Set("u_screen_size", Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    // A draw cut short by a throw (a font that will not load) leaves its batch behind, and that batch's texture may be gone.
    vertices_.clear();
    batch_texture_ = nullptr;
    for (const auto& item : layer.items) {
        if (const auto* image = std::get_if<UiImage>(&item)) {
            // A white texture lets plain rectangles take the same path as sprites, and
            // neighbouring ones share a batch.
            const Texture* texture = image->sprite ? image->sprite.get() : white_.get();
            AddQuad(texture, image->rect, Vector2(0.0f), Vector2(1.0f), image->color, image->fill, image->fill_amount);
        } else {
            const auto& text = std::get<UiText>(item);
            Font& font = text.font ? *text.font : DefaultFont();
            for (const auto& glyph : LayoutText(font, text))
                AddQuad(font.Atlas().get(), glyph.rect, glyph.uv_min, glyph.uv_max, text.color, FillMethod::None, 1.0f);
        }
    }
    // The last batch has no texture change after it to push it out.
    Flush();
    // Depth testing and face culling stay off, so a later pass that needs them must enable them.
    gl::Disable(GL_BLEND);
}

}  // namespace engine
