/*
 * Builds the fuzz targets: each pairs a valid seed with a function that puts altered bytes in the
 * file's place, runs the game's own reader on them and checks the outcome. The targets share one
 * Workspace, a private copy of the content with a data folder beside it. Where the game also
 * writes the file, the function goes on to save and read back in a fresh object, as after a
 * restart. Broken rules surface as a thrown Failure. The data folder and content root are set for
 * the whole process, so targets must run one at a time.
 */
#include "fuzz/data_file_targets.h"

#include <memory>
#include <optional>

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"
#include "engine/scene/auto_save.h"
#include "engine/scene/content_files.h"
#include "engine/scene/content_validation.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_definition.h"
#include "game_flow/game_progression_record.h"
#include "game_flow/save_manager.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Far above any message the game means to write; a value quoted whole goes past it.
constexpr size_t kLongestMessage = 2048;

// A text of exactly 2048 bytes passes. Only the first 200 bytes of a longer one go into the
// failure, so the report stays short itself.
void ExpectShort(const std::string& text, const char* what) {
    if (text.size() > kLongestMessage)
        throw Failure(std::string(what) + " of " + std::to_string(text.size()) + " bytes: " + text.substr(0, 200));
}

// Runs `step` with the log captured and checks the lines it wrote.
template <class Step>
void Logged(Step&& step) {
    // The lines are checked only when the step returns. If it throws, that exception passes on and
    // is the one reported.
    engine::LogCapture log;
    step();
    for (const engine::LogEntry& entry : log.Entries()) ExpectShort(entry.text, "a log line");
}

// Adds to the full name and does not replace the extension: "preferences.json" becomes
// "preferences.json.damaged". The suffix must stay the one the readers use, or kept files would be
// reported as lost.
fs::path Aside(const fs::path& file) { return file.string() + ".damaged"; }

// The bytes are where they were, or kept aside whole. True when kept aside.
bool ExpectKept(const fs::path& file, const std::string& bytes, const char* when) {
    // Call this after the read and before any write. A write may replace a file that was still in
    // place, and that would look like a loss.
    if (engine::TryReadTextFile(file) == bytes) return false;
    if (engine::TryReadTextFile(Aside(file)) == bytes) return true;
    throw Failure(std::string("the file was lost ") + when);
}

// Meant for a case where ExpectKept returned true: the write that follows makes a new file and
// must leave the copy alone.
void ExpectStillAside(const fs::path& file, const std::string& bytes, const char* when) {
    if (engine::TryReadTextFile(Aside(file)) != bytes)
        throw Failure(std::string("the damaged copy kept aside was overwritten ") + when);
}

class Workspace {
public:
    // The root should start out empty, because fs::copy without an overwrite option fails on a
    // file that already exists.
    Workspace(fs::path root, const fs::path& content, std::string scene)
        : root_(std::move(root)), scene_(std::move(scene)) {
        fs::create_directories(content_ / "scenes");
        // Everything but the scenes is the game's own, so asset names resolve as in the game.
        for (const fs::directory_entry& entry : fs::directory_iterator(content)) {
            const std::string name = entry.path().filename().string();
            if (name != "scenes" && name != "build.json")
                fs::copy(entry.path(), content_ / name, fs::copy_options::recursive);
        }
        // Lists just the one scene copied below, for example {"scenes":["level_02"]}, since the
        // other scenes are left out of the copy.
        engine::WriteTextFileAtomic(content_ / "build.json", "{\"scenes\":[\"" + scene_ + "\"]}");
        // Kept in memory because the scene target later overwrites the copy on disk.
        scene_seed_ = engine::ReadTextFile(content / "scenes" / (scene_ + ".json"));
        engine::WriteTextFileAtomic(SceneFile(), scene_seed_);
        engine::DataFolder::SetOverride(data_);
        engine::AssetRegistry::Instance().SetContentRoot(content_);
    }

    // A fresh data folder for each case.
    void Clear() const {
        // Removes the copies kept aside as well, so a check cannot find one left by an earlier
        // case.
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    fs::path Data(const std::string& name) const { return data_ / name; }
    fs::path SceneFile() const { return content_ / "scenes" / (scene_ + ".json"); }
    const fs::path& Content() const { return content_; }
    const std::string& Scene() const { return scene_; }
    const std::string& SceneSeed() const { return scene_seed_; }

private:
    // Must stay ahead of content_ and data_: members are initialised in declaration order and both
    // paths are built from root_.
    fs::path root_;
    fs::path content_ = root_ / "content";
    fs::path data_ = root_ / "data";
    std::string scene_;
    std::string scene_seed_;
};

// The seed scene built as a load builds it, without running any component.
class BuiltScene {
public:
    explicit BuiltScene(const Workspace& workspace)
        : definition_(engine::ParseScene(workspace.Content(), workspace.Scene())) {
        // The definition is already parsed by now, in the initialiser list, so a scene that does
        // not parse throws before the world is touched.
        world_.BeginConstruction();
        builder_ = std::make_unique<engine::SceneBuilder>(world_, definition_, identity_);
        // Both stages get the builder's full total at once, and the objects are made before their
        // fields are read.
        builder_->CreateObjects(builder_->Total());
        builder_->ReadFields(builder_->Total());
        auto_save_.SetScene(workspace.Scene());
    }
    engine::AutoSave& AutoSave() { return auto_save_; }
    const std::vector<engine::Ref<engine::SceneObject>>& Objects() const { return builder_->Objects(); }

private:
    engine::World world_;
    engine::SceneIdentity identity_;
    engine::SceneDefinition definition_;
    std::unique_ptr<engine::SceneBuilder> builder_;
    // Declared after world_ and identity_, which it is built from, so it is also destroyed before
    // them.
    engine::AutoSave auto_save_{world_, identity_, std::string(kestro::SaveManager::sceneSaveFileName)};
};

Target PreferencesTarget(std::shared_ptr<Workspace> workspace) {
    const fs::path file = workspace->Data("preferences.json");
    workspace->Clear();
    {
        // The inner block ends this object's life before the file is read, so the seed includes
        // anything written on destruction. The three calls put an integer, a float and a string in
        // it.
        engine::Preferences preferences(file);
        preferences.SetInt("quality", 2);
        preferences.SetFloat("brightness", 1.2f);
        preferences.SetString("language", "en");
    }
    std::string seed = engine::ReadTextFile(file);
    // The function holds its own share of the workspace, which keeps it alive as long as the
    // target exists.
    return {"preferences.json", std::move(seed), [workspace, file](const std::string& bytes) {
                workspace->Clear();
                engine::WriteTextFileAtomic(file, bytes);
                bool aside = false;
                Logged([&] {
                    engine::Preferences preferences(file);
                    // Checked between reading and changing: constructing the object reads the
                    // file, and SetInt may then write over it.
                    aside = ExpectKept(file, bytes, "on reading");
                    preferences.SetInt("fuzz_check", 1);
                });
                if (aside) ExpectStillAside(file, bytes, "by the next change");
                Logged([&] {
                    // A new object reads the file again, as a restart would. The fallback of 0
                    // differs from the stored 1, so a lost value cannot pass.
                    if (engine::Preferences(file).GetInt("fuzz_check", 0) != 1)
                        throw Failure("a change after reading did not survive a restart");
                });
            }};
}

Target AutoSaveTarget(std::shared_ptr<Workspace> workspace) {
    const fs::path file = workspace->Data(std::string(kestro::SaveManager::sceneSaveFileName));
    workspace->Clear();
    {
        // The seed is a save of the freshly built scene, made by the same code that the cases
        // test.
        BuiltScene scene(*workspace);
        scene.AutoSave().SaveNow();
    }
    std::string seed = engine::ReadTextFile(file);
    return {std::string(kestro::SaveManager::sceneSaveFileName), std::move(seed), [workspace, file](const std::string& bytes) {
                workspace->Clear();
                engine::WriteTextFileAtomic(file, bytes);
                bool aside = false;
                Logged([&] {
                    BuiltScene scene(*workspace);
                    // Restoring comes first because it is what reads the altered bytes. SaveNow
                    // then has to succeed whatever state the restore left the objects in.
                    scene.AutoSave().Restore(workspace->Scene(), scene.Objects());
                    aside = ExpectKept(file, bytes, "on restoring");
                    if (!scene.AutoSave().SaveNow()) throw Failure("the save after restoring failed");
                });
                if (aside) ExpectStillAside(file, bytes, "by the next save");
                Logged([&] {
                    BuiltScene scene(*workspace);
                    scene.AutoSave().Restore(workspace->Scene(), scene.Objects());
                    // A reader that finds a file damaged moves it aside, so after restoring from
                    // the save just written, a missing file means that save was rejected.
                    if (!engine::FileExists(file)) throw Failure("the file the game wrote itself reads back as damaged");
                });
            }};
}

// Writing over a damaged progress record is left to its own reader's rules;
// here it must survive the read.
Target ProgressTarget(std::shared_ptr<Workspace> workspace) {
    const fs::path file = workspace->Data(std::string(kestro::SaveManager::fileName));
    // This seed comes straight from the record's JSON and needs no file. Level 5 makes it differ
    // from a new record.
    kestro::GameProgressionRecord record = kestro::SaveManager::NewRecord();
    record.SetCurrentLevel(5);
    return {std::string(kestro::SaveManager::fileName), record.ToJson(), [workspace, file](const std::string& bytes) {
                workspace->Clear();
                engine::WriteTextFileAtomic(file, bytes);
                Logged([&] {
                    kestro::SaveManager().LoadGame();
                    // The result is not needed, since no write follows that could harm a copy kept
                    // aside.
                    ExpectKept(file, bytes, "on loading");
                });
            }};
}

Target SceneTarget(std::shared_ptr<Workspace> workspace) {
    return {workspace->Scene() + ".json", workspace->SceneSeed(), [workspace](const std::string& bytes) {
                engine::WriteTextFileAtomic(workspace->SceneFile(), bytes);
                Logged([&] {
                    // Altered scenes are expected to produce errors, so having some is no failure;
                    // only their length is checked.
                    for (const std::string& error : engine::ValidateContent(workspace->Content()))
                        ExpectShort(error, "a content error");
                });
                if (engine::ReadTextFile(workspace->SceneFile()) != bytes) throw Failure("checking changed the scene");
            }};
}

}  // namespace

std::vector<Target> MakeTargets(const fs::path& workspace_root, const fs::path& content, const std::string& scene) {
    auto workspace = std::make_shared<Workspace>(workspace_root, content, scene);
    // The scene target must stay last. Its cases leave altered bytes in the workspace's scene
    // file, and the auto save target parses that file each time it builds a scene.
    return {PreferencesTarget(workspace), AutoSaveTarget(workspace), ProgressTarget(workspace), SceneTarget(workspace)};
}

}  // namespace fuzz
