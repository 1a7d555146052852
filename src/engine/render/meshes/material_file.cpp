/*
 * Turns one JSON object into a new SurfaceMaterial, key by key. The Read helpers check the JSON
 * type before converting, and a mismatch goes through Fail, which throws with the path of the key.
 * The material is local until the return, so a throw part way leaves the caller with nothing half
 * filled. Absent keys keep what the SurfaceMaterial constructor gave them. Textures are resolved
 * during the parse, through find_texture.
 */
#include "engine/render/meshes/material_file.h"

#include "engine/render/render_error.h"

namespace engine {
namespace {

// Does not return, so code after a failed check can rely on that check, as ParseMaterial does when
// it dereferences shader.
[[noreturn]] void Fail(const std::string& key, const std::string& what) { throw RenderError(key + ": " + what); }

float ReadNumber(const Json& value, const std::string& key) {
    if (!value.is_number()) Fail(key, "expected a number, found " + JsonExcerpt(value));
    return value.get<float>();
}

template <int N>
glm::vec<N, float> ReadVector(const Json& value, const std::string& key) {
    // The length must match exactly: a color of [1, 0, 0] fails here because N is 4, while [1, 0,
    // 0, "x"] passes and then fails in ReadNumber under the same key.
    if (!value.is_array() || value.size() != N)
        Fail(key, "expected an array of " + std::to_string(N) + " numbers, found " + JsonExcerpt(value));
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = ReadNumber(value[static_cast<size_t>(i)], key);
    return out;
}

const Json& ReadObject(const Json& value, const std::string& key) {
    if (!value.is_object()) Fail(key, "expected an object, found " + JsonExcerpt(value));
    return value;
}

std::string ReadText(const Json& value, const std::string& key) {
    if (!value.is_string()) Fail(key, "expected a string, found " + JsonExcerpt(value));
    return value.get<std::string>();
}

}  // namespace

std::shared_ptr<SurfaceMaterial> ParseMaterial(const Json& data, const TextureFinder& find_texture) {
    if (!data.is_object()) throw RenderError("a material must be a JSON object");
    auto material = std::make_shared<SurfaceMaterial>();
    for (const auto& [key, value] : data.items()) {
        // Skipped without a check; otherwise it would end in the unknown key error below.
        if (key == "type") continue;
        if (key == "shader") {
            const std::string name = ReadText(value, key);
            const auto shader = ShaderKindFromName(name);
            if (!shader) Fail(key, "unknown shader '" + name + "' (Lit, Unlit, LitTransparent, UnlitTransparent)");
            material->SetShader(*shader);
        } else if (key == "color") {
            material->SetColor("_Color", ReadVector<4>(value, key));
        } else if (key == "emission_color") {
            material->SetColor("_EmissionColor", ReadVector<4>(value, key));
        } else if (key == "keywords") {
            if (!value.is_array()) Fail(key, "expected an array of names, found " + JsonExcerpt(value));
            for (const Json& keyword : value) material->EnableKeyword(ReadText(keyword, key));
        } else if (key == "floats") {
            // The nested name joins the key, so a bad number under specular is reported as
            // floats.specular.
            for (const auto& [name, number] : ReadObject(value, key).items())
                material->SetFloat(name, ReadNumber(number, key + "." + name));
        } else if (key == "colors") {
            for (const auto& [name, color] : ReadObject(value, key).items())
                material->SetColor(name, ReadVector<4>(color, key + "." + name));
        } else if (key == "textures") {
            for (const auto& [name, asset] : ReadObject(value, key).items()) {
                const std::string asset_name = ReadText(asset, key + "." + name);
                auto texture = find_texture(asset_name);
                // A missing texture stops the whole parse rather than leaving the surface without
                // it.
                if (!texture) Fail(key + "." + name, "no texture named '" + asset_name + "'");
                material->SetTexture(name, std::move(texture));
            }
        } else if (key == "tiling") {
            material->Tiling() = ReadVector<2>(value, key);
        } else if (key == "offset") {
            material->Offset() = ReadVector<2>(value, key);
        } else {
            // The one key that was camelCase before data keys became lower_snake_case.
            Fail(key, SnakeCaseKey(key) == "emission_color" ? key + " is now emission_color" : "unknown key");
        }
    }
    return material;
}

}  // namespace engine
