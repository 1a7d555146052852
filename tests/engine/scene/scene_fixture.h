#pragma once
// Test components and a scratch content root + data folder for scene tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "support/temp_folder.h"

namespace engine::testing {

std::vector<std::string>& Trace();

// Records its lifecycle as "<label>.<call>", with the saved count at create and enable.
class Tracer : public Component {
    KESTRO_COMPONENT(Tracer, Component)

public:
    std::string label = "tracer";
    float speed = 1.0f;
    float turn_speed = 0.0f;
    int count = 0;            // saved
    Ref<SceneObject> target;  // saved
    Ref<Tracer> partner;
    AssetRef<Asset> sound;
    std::function<void(Tracer&)> on_frame;

    void OnCreate() override { Trace().push_back(label + ".create " + std::to_string(count)); }
    void OnEnable() override { Trace().push_back(label + ".enable " + std::to_string(count)); }
    void OnStart() override { Trace().push_back(label + ".start"); }
    void OnFrame() override {
        Trace().push_back(label + ".frame");
        if (on_frame) on_frame(*this);
    }
    void OnDestroy() override { Trace().push_back(label + ".destroy"); }
};

// Same, started before every class of priority 0.
class EarlyTracer : public Tracer {
    KESTRO_COMPONENT(EarlyTracer, Tracer)
};

class SceneTest : public ::testing::Test {
protected:
    static constexpr const char* kSaveFileName = "auto_save.json";

    SceneTest();
    ~SceneTest() override;

    // Writes a file below the content root.
    void WriteContent(const std::string& relative, const std::string& text) const;
    // Writes content/build.json listing these scenes.
    void WriteBuildList(const std::vector<std::string>& scenes) const;
    // Adds the scene manager to the world (after the build list is written).
    SceneManager& Manager();
    // Loads at once: one frame, at whose end the scene is built.
    void LoadNow(int build_index);
    std::filesystem::path SaveFile() const { return data_ / kSaveFileName; }
    void WriteSaveFile(const std::string& text) const;
    static std::string ReadFile(const std::filesystem::path& path);
    // The first component of type T on the active object of that name.
    template <class T>
    T& Find(const std::string& name) {
        const auto object = world.FindByName(name);
        if (!object || !object->GetComponent<T>()) throw std::runtime_error("no " + name);
        return *object->GetComponent<T>();
    }

    TempFolder root_;
    std::filesystem::path content_;
    std::filesystem::path data_;
    World world;
    SceneManager* manager_ = nullptr;
};

}  // namespace engine::testing
