/*
 * Keeps a picture in memory and mirrors it into an OpenGL texture on demand. The setters and
 * UpdateCoverage change only the CPU side and raise dirty_. The next Bind sees that flag, or finds
 * the owning context gone, and runs Upload, which sends the whole picture and all sampling
 * parameters again. handle_ has meaning only together with context_id_, the context it was
 * generated in.
 */
#include "engine/render/meshes/texture.h"

#include "engine/render/window/gl_functions.h"

namespace engine {

Texture::Texture(Picture image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

Texture::~Texture() {
    // The handle is deleted only while its own context lives; in another context the same number
    // could name a different texture.
    if (handle_ != 0 && gl::ContextAlive(context_id_)) gl::DeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::FromPng(const std::string& path) {
    return std::make_shared<Texture>(LoadPng(path), path);
}

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
    return std::make_shared<Texture>(Picture(1, 1, ToRgba8(color)), "solid");
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height, std::string name) {
    auto texture = std::make_shared<Texture>(Picture(width, height), std::move(name));
    texture->coverage_ = true;
    // Clamping keeps linear filtering at an edge from blending in texels of the opposite edge.
    // dirty_ starts out true, so these direct writes need no extra mark.
    texture->wrap_ = TextureWrap::Clamp;
    return texture;
}

void Texture::SetFilter(TextureFilter filter) {
    filter_ = filter;
    dirty_ = true;
}

void Texture::SetWrap(TextureWrap wrap) {
    wrap_ = wrap;
    dirty_ = true;
}

void Texture::UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* coverage) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The source block is tightly packed: with width 4, row 2 and column 1 read
            // coverage[9].
            image_.Set(x + column, y + row, {coverage[row * width + column], 0, 0, 0});
        }
    }
    dirty_ = true;
}

void Texture::Upload() const {
    // A handle from a dead context is simply replaced, since its texture went away with that
    // context.
    if (handle_ == 0 || !gl::ContextAlive(context_id_)) {
        gl::GenTextures(1, &handle_);
        context_id_ = gl::ContextId();
    }
    gl::BindTexture(GL_TEXTURE_2D, handle_);
    // The rows carry no padding. With the default alignment of 4, a one-byte-per-texel row 5 wide
    // would be read as if it took 8 bytes.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture coordinate v = 0 is the bottom of the picture, so rows go in bottom first.
    Picture flipped = image_;
    flipped.FlipRows();
    if (coverage_) {
        std::vector<std::uint8_t> red(static_cast<size_t>(image_.width) * image_.height);
        // Pixels hold four bytes each, so the first channel of texel 3 is byte 12.
        for (size_t i = 0; i < red.size(); ++i) red[i] = flipped.pixels[i * 4];
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, image_.width, image_.height, 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       flipped.pixels.data());
    }
    const bool linear = filter_ == TextureFilter::Linear;
    // The minifying filter below has to agree with this: a mipmap filter on a texture without its
    // mip levels makes it incomplete, and it would not sample properly.
    const bool mipmaps = linear && !coverage_;
    if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mipmaps ? GL_LINEAR_MIPMAP_LINEAR : (linear ? GL_LINEAR : GL_NEAREST));
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirty_ = false;
}

void Texture::Bind(int unit) const {
    // The unit is chosen first because binding acts on the active unit. Upload also leaves the
    // texture bound, so both branches end in the same state.
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    if (dirty_ || !gl::ContextAlive(context_id_)) {
        Upload();
    } else {
        gl::BindTexture(GL_TEXTURE_2D, handle_);
    }
}

}  // namespace engine
