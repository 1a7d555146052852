/*
 * Looks up named values with find, so asking for a missing name returns the fallback, or null for
 * a texture, and adds no entry.
 */
#include "engine/render/meshes/material.h"

namespace engine {

bool Material::IsTransparent() const {
    return shader_ == ShaderKind::UnlitTransparent || shader_ == ShaderKind::LitTransparent;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? fallback : found->second;
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
    const auto found = colors_.find(name);
    return found == colors_.end() ? fallback : found->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // Null removes the entry, so the map holds no null textures and setting null reads back like a
    // name never set.
    if (texture) {
        textures_[name] = std::move(texture);
    } else {
        textures_.erase(name);
    }
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

}  // namespace engine
