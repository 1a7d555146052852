#pragma once
// Where scene content lives under the content root, and how files are named in
// messages ("content/scenes/x.json", whatever the root is on this machine).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

struct ContentFile {
    std::filesystem::path path;  // on disk
    std::string display;         // in messages
};

ContentFile SceneFile(const std::filesystem::path& content_root, const std::string& scene_name);
ContentFile TemplateFile(const std::filesystem::path& content_root, const std::string& template_name);
ContentFile BuildListFile(const std::filesystem::path& content_root);

// The parsed JSON of a content file; SceneError naming the file when it is
// missing or not JSON.
Json ReadContentJson(const ContentFile& file);

// content/build.json: the scene names by build index.
std::vector<std::string> ReadBuildList(const std::filesystem::path& content_root);

}  // namespace engine
