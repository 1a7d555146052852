// Registers the render content loaders with the asset registry at start-up.
#include <fstream>
#include <sstream>

#include "engine/core/asset_registry.h"
#include "engine/render/meshes/material_file.h"
#include "engine/render/meshes/obj_loader.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_error.h"

namespace engine {
namespace {

// Reads the whole file before parsing. Both an unreadable file and bad JSON end as an AssetError
// that starts with the file's path, so callers need not handle the parser's own exceptions.
Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::exception& error) {
        throw AssetError(file.string() + ": not valid JSON: " + error.what());
    }
}

std::shared_ptr<Asset> LoadTexture(const std::filesystem::path& file, const std::string&) {
    return std::make_shared<TextureAsset>(Texture::FromPng(file.string()));
}

std::shared_ptr<Asset> LoadMesh(const std::filesystem::path& file, const std::string&) {
    return std::make_shared<MeshAsset>(LoadObj(file.string()));
}

std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& file, const std::string&) {
    return ParseMaterial(ReadJson(file), [](const std::string& name) -> std::shared_ptr<Texture> {
        // Texture names in a material are resolved through the registry rather than opened here. A
        // name that yields no asset is passed on to ParseMaterial as a null texture.
        auto asset = AssetRegistry::Instance().Get<TextureAsset>(name);
        return asset ? asset->texture : nullptr;
    });
}

// Checks the description field by field before any picture is loaded, so a malformed clip fails
// early with the name of the offending field.
std::shared_ptr<Asset> LoadVideoClip(const std::filesystem::path& file, const std::string&) {
    const Json data = ReadJson(file);
    // Indexing a const object with a missing key is not allowed, hence the contains test. A
    // missing key becomes a null value, which the type check below rejects with the same message
    // as a wrong type. The reference keeps the temporary alive.
    const Json& length = data.contains("length") ? data["length"] : Json();
    // The type is tested before the value is read. A length of 0 is accepted.
    if (!length.is_number() || length.get<float>() < 0.0f)
        throw RenderError("length: expected a number of seconds, found " + JsonExcerpt(length));
    const Json& frames = data.contains("frames") ? data["frames"] : Json();
    if (!frames.is_array() || frames.empty())
        throw RenderError("frames: expected a list of picture files, found " + JsonExcerpt(frames));
    std::vector<std::string> paths;
    for (const Json& frame : frames) {
        if (!frame.is_string()) throw RenderError("frames: expected file names, found " + JsonExcerpt(frame));
        // Frame names are relative to the clip's own folder: "a.png" listed by clips/intro.json
        // becomes clips/a.png. The order of the list is kept.
        paths.push_back((file.parent_path() / frame.get<std::string>()).string());
    }
    std::string sound;
    // Sound is optional: without the key the name stays empty, but a key of the wrong type is an
    // error.
    if (data.contains("sound")) {
        if (!data["sound"].is_string())
            throw RenderError("sound: expected a name, found " + JsonExcerpt(data["sound"]));
        sound = data["sound"].get<std::string>();
    }
    return std::make_shared<VideoClipAsset>(VideoClip::FromPngFiles(paths, length.get<float>(), sound));
}

}  // namespace

// Textures and meshes are registered under file extensions, materials and video clips under plain
// names without a dot.
void RegisterRenderAssetLoaders() {
    AssetRegistry::RegisterAssetLoader(".png", LoadTexture);
    AssetRegistry::RegisterAssetLoader(".obj", LoadMesh);
    AssetRegistry::RegisterAssetLoader("Material", LoadMaterial);
    AssetRegistry::RegisterAssetLoader("VideoClip", LoadVideoClip);
}
}  // namespace engine
