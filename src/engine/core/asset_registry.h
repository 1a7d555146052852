#pragma once
// Named assets of the run. Content files are found under the content root by
// name (the file name without its extension, unique across content); each kind
// of file is read by a loader that its module registers at start-up. An asset is
// loaded once and then shared, and stays mutable in memory for the whole run.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetRegistry {
public:
    // Reads one file into an asset of the given name; throws AssetError with the reason.
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& name)>;

    static AssetRegistry& Instance();

    // Where content lives; rescans the files. Loaded assets are kept.
    void SetContentRoot(const std::filesystem::path& root);
    const std::filesystem::path& ContentRoot() const { return root_; }

    // `kind` is a file extension (".wav", ".png") or, for ".json" data assets,
    // the value of their "type" key ("AnimatorController"); "Template" for
    // the files under templates/.
    void RegisterLoader(const std::string& kind, Loader loader);
    bool HasLoader(const std::string& kind) const;

    // The asset of that name, loaded on first use; nullptr when no content file has
    // that name. A file that fails to load throws AssetError naming the file.
    std::shared_ptr<Asset> Find(std::string_view name);
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) {
        auto asset = Find(name);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) throw AssetError("asset '" + std::string(name) + "' has another type");
        return typed;
    }
    // An asset made in code (generated content, tests). Replaces one of the same name.
    void Add(std::shared_ptr<Asset> asset);
    std::vector<std::string> Names() const;
    // The file an asset name stands for, if any.
    const std::filesystem::path* FileOf(std::string_view name) const;
    // Forgets loaded assets and the file index (tests).
    void Clear();

    // Called by a module's registration function. Returns true.
    static bool RegisterAssetLoader(const std::string& kind, Loader loader);

private:
    std::string KindOf(const std::filesystem::path& file) const;

    std::filesystem::path root_;
    std::map<std::string, Loader, std::less<>> loaders_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_;
};

}  // namespace engine
