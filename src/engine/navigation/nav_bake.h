#pragma once
// The baked navmeshes of a content folder: one file beside each scene of the
// build list, made from the scene as a load has it before OnCreate (the file's
// objects, no auto-saved fields). The content tool bakes; `kestro check` checks.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One message per scene whose baked navmesh is missing, stale or damaged,
// naming the file; empty when all are fresh. Scenes that fail to load are left
// to the content check.
std::vector<std::string> CheckBakedNavMeshes(const std::filesystem::path& content_root);

// Bakes every scene whose file is not fresh (each write atomic) and returns the
// files written. Throws SceneError for a scene that does not load, FileError
// for a file that cannot be written, and std::runtime_error when a build fails.
std::vector<std::filesystem::path> BakeNavMeshes(const std::filesystem::path& content_root);

}  // namespace engine
