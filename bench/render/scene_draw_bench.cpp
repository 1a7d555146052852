// Frame cost at 1280x720 offscreen: a 2,000-box lit, fogged scene beside a frame
// that only clears and presents, measured in the same run.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "engine/render/window/window.h"

namespace engine {
namespace {

// One window and renderer shared by both benchmarks, built on the first Get() and kept until the
// program exits. A RenderError during construction is stored in error instead of escaping, so
// callers check error before using the pointers, which may then be null.
struct BenchContext {
    std::unique_ptr<Window> window;
    // Declared after window, so it is destroyed first, while the window it was built from still
    // exists.
    std::unique_ptr<Renderer> renderer;
    std::string error;

    static BenchContext& Get() {
        static BenchContext context;
        return context;
    }

private:
    BenchContext() {
        try {
            WindowSettings settings;
            settings.width = 1280;
            settings.height = 720;
            settings.vsync = false;
            settings.resizable = false;
            window = std::make_unique<Window>(settings);
            renderer = std::make_unique<Renderer>(*window);
            QualitySettings quality = QualityForLevel(3);
            quality.vsync = false;
            renderer->SetQuality(quality);
        } catch (const RenderError& e) {
            error = e.what();
        }
    }
};

void RunFrames(benchmark::State& state, const FrameDescription& frame) {
    BenchContext& context = BenchContext::Get();
    if (!context.error.empty()) {
        state.SkipWithError(context.error.c_str());
        return;
    }
    for (auto _ : state) {
        context.renderer->DrawFrame(frame);
        context.window->Present();
        // Waiting inside the loop puts the GPU's work into the iteration's time; otherwise it
        // could end with the frame still being drawn.
        context.window->WaitForGpu();
    }
    // kIsRate divides the count by the elapsed time: 500 iterations in 2 s give 250 fps.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

CameraView MainCamera() {
    CameraView camera;
    camera.position = {0, 12, -30};
    camera.rotation = Euler(20, 0, 0);
    camera.clear_mode = ClearMode::SolidColor;
    camera.far_clip = 300.0f;
    return camera;
}

void BM_ClearAndPresent(benchmark::State& state) {
    FrameDescription frame;
    frame.cameras.push_back(MainCamera());
    RunFrames(state, frame);
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandLitBoxes(benchmark::State& state) {
    // The library may call this function several times to settle on an iteration count; statics
    // are built once and outlive each frame that points to them.
    static const auto box = MakeBox();
    static Material material(ShaderKind::Lit);
    material.SetMainColor(Color(0.8f, 0.3f, 0.2f, 1.0f));
    FrameDescription frame;
    frame.cameras.push_back(MainCamera());
    Light sun;
    sun.rotation = Euler(50, -30, 0);
    frame.lights.push_back(sun);
    frame.environment.fog = {true, Color(0.5f, 0.5f, 0.55f, 1.0f), 10.0f, 120.0f};
    for (int i = 0; i < 2000; ++i) {
        // A grid of 50 columns and 40 rows, 2 units apart: x runs from -50 to 48, z from 0 to 78.
        // Box 1234 is column 34, row 24, so it stands at (18, 0, 48).
        const Vector3 at(static_cast<float>(i % 50 - 25) * 2.0f, 0.0f, static_cast<float>(i / 50) * 2.0f);
        frame.items.push_back({box.get(), &material, glm::translate(Matrix4(1.0f), at), 0});
    }
    RunFrames(state, frame);
}
BENCHMARK(BM_TwoThousandLitBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
