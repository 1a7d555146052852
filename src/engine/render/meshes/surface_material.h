#pragma once
// A material as content and game code use it: a named asset around the server's
// Material that also takes the content's property names ("_Color",
// "_EmissionColor", "_MainTex", keyword "_EMISSION"). Other names are kept as
// they are, so the shaders' own properties ("specular") work too.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/render/meshes/material.h"

namespace engine {

class SurfaceMaterial final : public Asset {
public:
    explicit SurfaceMaterial(ShaderKind shader = ShaderKind::Lit) : material_(shader) {}

    ShaderKind Shader() const { return material_.Shader(); }
    void SetShader(ShaderKind shader) { material_.SetShader(shader); }

    Color MainColor() const { return material_.MainColor(); }
    void SetMainColor(const Color& color) { material_.SetMainColor(color); }

    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    Vector2& Tiling() { return material_.tiling; }
    Vector2& Offset() { return material_.offset; }

    // A copy for one user, named "<name> (Instance)".
    std::shared_ptr<SurfaceMaterial> MakeInstance() const;
    const Material& ForDrawing() const { return material_; }

private:
    Material material_;
};

// "Lit", "Unlit", "LitTransparent", "UnlitTransparent"; nothing for other names.
std::optional<ShaderKind> ShaderKindFromName(std::string_view name);

}  // namespace engine
