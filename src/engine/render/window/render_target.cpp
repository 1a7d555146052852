/*
 * Makes and frees the GL objects for drawing offscreen. Ensure does the work: it keeps the current
 * objects while size, depth choice and context still match, and otherwise releases them and builds
 * new ones through the two helpers. Both framebuffers draw into the same colour texture, so a pass
 * through either sees what the other left there. Call Ensure before binding, and bind after it,
 * because building changes the current framebuffer.
 */
#include "engine/render/window/render_target.h"

#include <string>

#include "engine/render/render_error.h"
#include "engine/render/window/gl_functions.h"

namespace engine {
namespace {

std::uint32_t MakeTexture(int width, int height, GLint internal_format, GLenum format, GLenum type) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, internal_format, width, height, 0, format, type, nullptr);
    // GLES 3.0 treats a depth texture with linear filtering and no compare mode as incomplete, so
    // depth uses nearest.
    const GLint filter = format == GL_DEPTH_COMPONENT ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter expects mipmaps; only level 0 exists here, so it has to be
    // replaced.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

std::uint32_t MakeFramebuffer(std::uint32_t color, std::uint32_t depth, int width, int height) {
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth != 0) gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError("Offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                          " is incomplete (status " + std::to_string(status) + ")");
    }
    return framebuffer;
}

}  // namespace

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    // GL names mean something only in their own context. Once that is gone they are just zeroed,
    // since deleting them in a newer context could hit unrelated objects with the same numbers.
    if (gl::ContextAlive(context_id_)) {
        if (scene_framebuffer_ != 0) gl::DeleteFramebuffers(1, &scene_framebuffer_);
        if (color_framebuffer_ != 0) gl::DeleteFramebuffers(1, &color_framebuffer_);
        if (color_ != 0) gl::DeleteTextures(1, &color_);
        if (depth_ != 0) gl::DeleteTextures(1, &depth_);
    }
    color_ = depth_ = scene_framebuffer_ = color_framebuffer_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::Ensure(int width, int height, bool with_depth) {
    // A minimised window can report 0; for example 800x0 becomes 800x1.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == width_ && height == height_ && with_depth == with_depth_ && gl::ContextAlive(context_id_)) return;
    // Must run before context_id_ changes, as it checks the old objects against the old id.
    Release();
    context_id_ = gl::ContextId();
    width_ = width;
    height_ = height;
    with_depth_ = with_depth;
    color_ = MakeTexture(width, height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    if (with_depth) {
        depth_ = MakeTexture(width, height, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
        scene_framebuffer_ = MakeFramebuffer(color_, depth_, width, height);
    }
    // With no depth attached, a pass drawing here can sample depth_ without a feedback loop.
    color_framebuffer_ = MakeFramebuffer(color_, 0, width, height);
}

void RenderTarget::BindForScene() const {
    // Without depth scene_framebuffer_ is 0, which GL takes as the window's own framebuffer.
    gl::BindFramebuffer(GL_FRAMEBUFFER, with_depth_ ? scene_framebuffer_ : color_framebuffer_);
}

void RenderTarget::BindColorOnly() const { gl::BindFramebuffer(GL_FRAMEBUFFER, color_framebuffer_); }

}  // namespace engine
