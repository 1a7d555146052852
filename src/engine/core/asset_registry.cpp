/*
 * Finds named assets on request and keeps them for sharing. Setting the content root indexes files
 * by stem without reading them; the first Find works out a file's kind, runs the loader registered
 * for it and stores the result in loaded_. Later calls are answered from there, as are assets
 * added from code. A loader must therefore be registered before the first Find that needs it.
 */
#include "engine/core/asset_registry.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

AssetRegistry& AssetRegistry::Instance() {
    // Built on first use, so a registration made while other static objects are being set up still
    // finds it ready.
    static AssetRegistry registry;
    return registry;
}

bool AssetRegistry::RegisterAssetLoader(const std::string& kind, Loader loader) {
    Instance().RegisterLoader(kind, std::move(loader));
    return true;
}

void AssetRegistry::SetContentRoot(const std::filesystem::path& root) {
    root_ = root;
    // Cleared before the directory check, so a missing root leaves no files from the old one.
    files_.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(root_, error)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const auto& path = it->path();
        const std::string relative = std::filesystem::relative(path, root_).generic_string();
        // Scenes and the build list are not assets.
        if (relative.starts_with("scenes/") || relative == "build.json") continue;
        // The stem alone is the key: sounds/step.wav is found as step.
        files_.emplace(path.stem().string(), path);
    }
}

void AssetRegistry::RegisterLoader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }

bool AssetRegistry::HasLoader(const std::string& kind) const { return loaders_.contains(kind); }

std::string AssetRegistry::KindOf(const std::filesystem::path& file) const {
    const std::string extension = file.extension().string();
    if (extension != ".json") return extension;
    // Templates are objects to copy, not data assets with a "type".
    if (std::filesystem::relative(file, root_).generic_string().starts_with("templates/")) return "Template";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; bad text gives a discarded value, which the check
    // below reports with the file name.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw AssetError(file.string() + ": a data asset needs a \"type\"");
    return json["type"].get<std::string>();
}

std::shared_ptr<Asset> AssetRegistry::Find(std::string_view name) {
    // Looked up first, so an asset added from code hides a content file of the same name.
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    auto file = files_.find(name);
    if (file == files_.end()) return nullptr;
    const std::string kind = KindOf(file->second);
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) throw AssetError(file->second.string() + ": no loader for " + kind);
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->second(file->second, std::string(name));
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& error) {
        throw AssetError(file->second.string() + ": " + error.what());
    }
    if (asset == nullptr) throw AssetError(file->second.string() + ": the loader gave nothing");
    asset->SetName(std::string(name));
    // Stored only after everything succeeded, so a failed load is tried again on the next call.
    loaded_.emplace(std::string(name), asset);
    return asset;
}

void AssetRegistry::Add(std::shared_ptr<Asset> asset) {
    if (asset == nullptr) return;
    loaded_[asset->Name()] = std::move(asset);
}

std::vector<std::string> AssetRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : files_) names.push_back(name);
    // Only names without a file are added here, so none is listed twice.
    for (const auto& [name, asset] : loaded_)
        if (!files_.contains(name)) names.push_back(name);
    return names;
}

const std::filesystem::path* AssetRegistry::FileOf(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

// The content root and the registered loaders stay.
void AssetRegistry::Clear() {
    files_.clear();
    loaded_.clear();
}

}  // namespace engine
