/*
 * Maps scene and template names to content files and reads them as JSON. Each location pairs the
 * path to open with the label for messages, and failures found here are thrown against that label.
 * ReadBuildList takes both from BuildListFile, loads through ReadContentJson and then checks the
 * shape of the list itself.
 */
#include "engine/scene/content_files.h"

#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"
#include "engine/scene/scene_error.h"

namespace engine {
namespace {

ContentFile MakeFile(const std::filesystem::path& content_root, const std::string& relative) {
    return {content_root / relative, "content/" + relative};
}

}  // namespace

ContentFile SceneFile(const std::filesystem::path& content_root, const std::string& scene_name) {
    return MakeFile(content_root, "scenes/" + scene_name + ".json");
}

ContentFile TemplateFile(const std::filesystem::path& content_root, const std::string& template_name) {
    return MakeFile(content_root, "templates/" + template_name + ".json");
}

ContentFile BuildListFile(const std::filesystem::path& content_root) { return MakeFile(content_root, "build.json"); }

Json ReadContentJson(const ContentFile& file) {
    std::optional<std::string> text = TryReadTextFile(file.path);
    // This call must not return, because the text is dereferenced right below.
    if (!text) ThrowFileError(file.display, "file not found");
    try {
        return ParseJson(*text);
    } catch (const JsonReadError& error) {
        ThrowFileError(file.display, std::string("not valid JSON: ") + error.what());
    }
}

std::vector<std::string> ReadBuildList(const std::filesystem::path& content_root) {
    const ContentFile file = BuildListFile(content_root);
    const Json root = ReadContentJson(file);
    // The tests run in this order because each lookup needs the one before it to hold.
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array())
        ThrowFileError(file.display, "expected {\"scenes\": [names...]}");
    std::vector<std::string> names;
    for (const auto& entry : root["scenes"]) {
        // Earlier entries were all pushed, so names.size() is the index of this one: a bad third
        // entry is reported as scene 2.
        if (!entry.is_string() || entry.get<std::string>().empty())
            ThrowFileError(file.display,
                           "scene " + std::to_string(names.size()) + ": expected a name, found " + JsonExcerpt(entry));
        names.push_back(entry.get<std::string>());
    }
    return names;
}

}  // namespace engine
