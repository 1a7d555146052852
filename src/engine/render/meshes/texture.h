#pragma once
// Pictures on the GPU, uploaded the first time they are bound.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/ui2d/picture.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    explicit Texture(Picture image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Throws RenderError naming the file when it cannot be read.
    static std::shared_ptr<Texture> FromPng(const std::string& path);
    static std::shared_ptr<Texture> Solid(const Color& color);
    // A one-channel coverage texture (fonts); it samples as white with that alpha.
    static std::shared_ptr<Texture> Coverage(int width, int height, std::string name);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const std::string& Name() const { return name_; }
    const Picture& Pixels() const { return image_; }

    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);
    // Replaces a block of a coverage texture (one byte per texel, rows top to bottom).
    void UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* coverage);

    // Binds to texture unit `unit`, uploading first when needed.
    void Bind(int unit) const;

private:
    void Upload() const;

    Picture image_;  // for coverage textures only the first channel is used
    std::string name_;
    bool coverage_ = false;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    mutable std::uint32_t handle_ = 0;
    mutable std::uint64_t context_id_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace engine
