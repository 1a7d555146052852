/*
 * Translates content property names into the calls and names that the wrapped Material uses. The
 * main and emission colours go to dedicated setters, while the main texture and the emission
 * keyword are renamed. Setters and getters must apply the same translation, or a value written
 * under one name would not be found again.
 */
#include "engine/render/meshes/surface_material.h"

namespace engine {
namespace {

constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::string_view kEmission = "_EMISSION";

// '_MainTex' becomes 'main', so both names reach the same texture slot; the result is a new string
// that does not depend on the view passed in.
std::string TextureName(std::string_view name) { return name == kMainTexture ? "main" : std::string(name); }
std::string KeywordName(std::string_view name) { return name == kEmission ? kEmissionKeyword : std::string(name); }

}  // namespace

// A new special colour needs a branch both here and in GetColor.
void SurfaceMaterial::SetColor(std::string_view name, const Color& value) {
    if (name == kMainColor) {
        material_.SetMainColor(value);
    } else if (name == kEmissionColor) {
        material_.SetEmissionColor(value);
    } else {
        material_.SetColor(std::string(name), value);
    }
}

Color SurfaceMaterial::GetColor(std::string_view name) const {
    if (name == kMainColor) return material_.MainColor();
    if (name == kEmissionColor) return material_.EmissionColor();
    return material_.GetColor(std::string(name));
}

void SurfaceMaterial::SetFloat(std::string_view name, float value) { material_.SetFloat(std::string(name), value); }

float SurfaceMaterial::GetFloat(std::string_view name) const { return material_.GetFloat(std::string(name)); }

void SurfaceMaterial::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    material_.SetTexture(TextureName(name), std::move(texture));
}

std::shared_ptr<Texture> SurfaceMaterial::GetTexture(std::string_view name) const {
    return material_.GetTexture(TextureName(name));
}

void SurfaceMaterial::EnableKeyword(std::string_view keyword) { material_.EnableKeyword(KeywordName(keyword)); }
void SurfaceMaterial::DisableKeyword(std::string_view keyword) { material_.DisableKeyword(KeywordName(keyword)); }
bool SurfaceMaterial::IsKeywordEnabled(std::string_view keyword) const {
    return material_.IsKeywordEnabled(KeywordName(keyword));
}

std::shared_ptr<SurfaceMaterial> SurfaceMaterial::MakeInstance() const {
    auto copy = std::make_shared<SurfaceMaterial>(*this);
    // The suffix is added to the current name, so an instance of 'Rock (Instance)' is called 'Rock
    // (Instance) (Instance)'.
    copy->SetName(Name() + " (Instance)");
    return copy;
}

// The match is exact and case-sensitive: 'lit' or an empty name gives nullopt, and the caller
// decides what to fall back to.
std::optional<ShaderKind> ShaderKindFromName(std::string_view name) {
    if (name == "Lit") return ShaderKind::Lit;
    if (name == "Unlit") return ShaderKind::Unlit;
    if (name == "LitTransparent") return ShaderKind::LitTransparent;
    if (name == "UnlitTransparent") return ShaderKind::UnlitTransparent;
    return std::nullopt;
}

}  // namespace engine
