/*
 * Queues scene loads and runs them one at a time from OnEndFrame, each as a job that moves through
 * parsing, creating objects, reading fields and finishing. A foreground job runs through in one
 * call; a background job takes one step per frame while its caller watches the shared status. The
 * old scene is unloaded only after parsing has succeeded. World construction stays open from
 * BeginBuilding until Finish, Fail or the destructor closes it, and the job's constructing flag
 * records that.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/scene/content_files.h"
#include "engine/scene/scene_error.h"

namespace engine {
namespace {

// Share of the progress bar each stage fills.
constexpr float kParsed = 0.1f;
constexpr float kCreated = 0.5f;
constexpr float kFieldsRead = 0.9f;

// An empty scene counts as complete, which also avoids dividing zero by zero.
float Fraction(size_t done, size_t total) {
    return total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

}  // namespace

// Members are initialised in the order the class declares them, so content_root_ must stay
// declared before build_list_, which is read from it, and identity_ before auto_save_.
SceneManager::SceneManager(World& world, std::filesystem::path content_root, std::string auto_save_file)
    : world_(world),
      content_root_(std::move(content_root)),
      build_list_(ReadBuildList(content_root_)),
      auto_save_(world, identity_, std::move(auto_save_file)) {}

SceneManager::~SceneManager() {
    if (job_ && job_->constructing) world_.EndConstruction();
}

std::shared_ptr<SceneLoadStatus> SceneManager::Request(int build_index, bool background) {
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size()))
        throw SceneError("scene index " + std::to_string(build_index) + " is outside the build list (0.." +
                         std::to_string(static_cast<int>(build_list_.size()) - 1) + ")");
    auto job = std::make_unique<Job>();
    job->index = build_index;
    job->background = background;
    job->status = std::make_shared<SceneLoadStatus>();
    auto status = job->status;
    queued_.push_back(std::move(job));
    return status;
}

void SceneManager::LoadScene(int build_index) { Request(build_index, false); }

SceneLoadHandle SceneManager::LoadSceneAsync(int build_index) { return Request(build_index, true); }

void SceneManager::Quit() {
    quit_requested_ = true;
    if (auto_save_.save_on_quit) auto_save_.SaveNow();
}

void SceneManager::OnEndFrame() {
    if (!job_) {
        if (queued_.empty()) return;
        job_ = std::move(queued_.front());
        queued_.pop_front();
    }
    bool finished = false;
    try {
        do {
            finished = Advance(*job_);
        } while (!finished && !job_->background);
    } catch (const std::exception& error) {
        Fail(*job_, error.what());
        finished = true;
    }
    // The next queued job waits for the next call, so two loads never share a frame's end.
    if (finished) job_.reset();
}

bool SceneManager::Advance(Job& job) {
    // At least one object per step, so a background load still advances when objects_per_frame is
    // 0.
    const size_t slice = job.background ? std::max<size_t>(objects_per_frame, 1) : SIZE_MAX;
    switch (job.stage) {
        case Stage::Parse:
            job.definition = ParseScene(content_root_, build_list_[static_cast<size_t>(job.index)]);
            job.status->progress = kParsed;
            job.stage = Stage::Create;
            return false;
        case Stage::Create:
            if (!job.builder) BeginBuilding(job);
            if (job.builder->CreateObjects(slice)) job.stage = Stage::ReadFields;
            // Progress is scaled into this stage's share: 500 of 1000 objects gives 0.1 + 0.4 *
            // 0.5 = 0.3.
            job.status->progress =
                kParsed + (kCreated - kParsed) * Fraction(job.builder->Created(), job.builder->Total());
            return false;
        case Stage::ReadFields:
            if (job.builder->ReadFields(slice)) job.stage = Stage::Finish;
            job.status->progress =
                kCreated + (kFieldsRead - kCreated) * Fraction(job.builder->FieldsRead(), job.builder->Total());
            return false;
        case Stage::Finish:
            Finish(job);
            return true;
    }
    return true;
}

void SceneManager::BeginBuilding(Job& job) {
    world_.UnloadSceneObjects();
    // Pruning after the unload drops the old scene's ids, while objects kept across the load
    // retain theirs.
    identity_.Prune();
    active_index_ = -1;
    active_name_.clear();
    active_settings_ = Json::object();
    auto_save_.SetScene("");  // no save may wipe the old scene's entries while none is loaded
    world_.SetCurrentSceneId(job.index);
    world_.BeginConstruction();
    job.constructing = true;
    job.builder = std::make_unique<SceneBuilder>(world_, *job.definition, identity_);
}

void SceneManager::Finish(Job& job) {
    active_index_ = job.index;
    active_name_ = job.definition->name;
    active_settings_ = job.definition->settings;
    auto_save_.SetScene(active_name_);
    auto_save_.Restore(active_name_, job.builder->Objects());
    scene_built.Raise(*job.definition);
    // Cleared before the call, so that neither Fail nor the destructor ends the same construction
    // twice.
    job.constructing = false;
    world_.EndConstruction();
    world_.GetTime().level_load_time = world_.GetTime().time;
    job.status->progress = 1.0f;
    job.status->is_done = true;
    scene_loaded.Raise(active_settings_);
}

// When parsing fails, construction has not begun, so the current scene stays as it is and only the
// message and status are set.
void SceneManager::Fail(Job& job, const std::string& message) {
    if (job.constructing) {
        // The old scene is gone already; a half-built one would be worse than none.
        world_.UnloadSceneObjects();
        job.constructing = false;
        world_.EndConstruction();
        identity_.Prune();
    }
    load_failure_ = "Scene " + std::to_string(job.index) + " (" + build_list_[static_cast<size_t>(job.index)] +
                    ") failed to load: " + message;
    Log::Error(load_failure_);
    job.status->error = message;
    job.status->is_done = true;
}

}  // namespace engine
