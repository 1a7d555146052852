#pragma once
// How a surface is shaded: one of our shaders plus colours, keywords and named
// properties. The lit shader reads the float "specular" (0..1, default 0) and
// "shininess" (default 32); every shader reads the texture "main" when set.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/render/meshes/texture.h"

namespace engine {

enum class ShaderKind { Unlit, Lit, UnlitTransparent, LitTransparent };

inline constexpr const char* kEmissionKeyword = "EMISSION";

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit) : shader_(shader) {}

    ShaderKind Shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    bool IsTransparent() const;

    const Color& MainColor() const { return main_color_; }
    void SetMainColor(const Color& color) { main_color_ = color; }
    const Color& EmissionColor() const { return emission_color_; }
    void SetEmissionColor(const Color& color) { emission_color_ = color; }

    // Emission is only added while the EMISSION keyword is on.
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    Color GetColor(const std::string& name, const Color& fallback = Color(1.0f)) const;
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    // Texture scale and offset applied to "main".
    Vector2 tiling{1.0f};
    Vector2 offset{0.0f};

private:
    ShaderKind shader_;
    Color main_color_{1.0f};
    Color emission_color_{0.0f, 0.0f, 0.0f, 1.0f};
    std::set<std::string> keywords_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
