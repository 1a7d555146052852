/*
 * Checks a level load as the player sees and hears it, by stepping the world in 0.05 s frames and
 * reading picture, sound and flags after them. A load starts with StartLoadingLevel, which sets
 * picture and time scale at once and leaves the rest to later frames.
 * loaded_lastScene_successfully drops on the first of these and rises again when the screen has
 * faded out, which is what the waiting loops rely on. The sound fade and the alpha cross-fade are
 * also tested by themselves.
 */
#include "game_flow/loading_screen_manager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "game_flow/extension_method.h"
#include "hub_fixture.h"

namespace kestro {
namespace {

// Adds a distinctly named picture for each of the 21 build indices, so a test can tell from the
// sprite's name which index the screen chose.
class LoadingScreenTest : public testing::HubTest {
protected:
    LoadingScreenTest() {
        MakeHub();
        for (int i = 0; i <= 20; ++i) {
            auto picture = std::make_shared<engine::Asset>();
            picture->SetName("concept" + std::to_string(i));
            loading_->loadingDetails[static_cast<size_t>(i)].loadingImage = picture;
        }
    }
};

TEST_F(LoadingScreenTest, FadesTheSoundOutInTenStepsOfATenth) {
    // The listener's volume is global. Starting at 0.3 shows that the fader ignores it: the first
    // frame must give 0.9, not 0.2.
    engine::AudioListener::SetVolume(0.3f);  // counted from 1 whatever it was
    loading_->StartRoutine(loading_->VolumeFader());
    std::vector<float> volumes;
    for (int frame = 0; frame < 14; ++frame) {
        world_.Step(0.05f);
        volumes.push_back(engine::AudioListener::GetVolume());
    }
    // Ten frames bring the volume from 1 to 0 and the last four check that it stays there. Steps
    // along the way may carry rounding error, but the final value must be exactly 0.
    const std::vector<float> expected = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f,
                                         0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(volumes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
}

TEST_F(LoadingScreenTest, ShowsThePictureLoadsHoldsAndRaisesTheFlag) {
    engine::GameTime().time_scale = 0.35f;  // slow motion left on at a level end
    loading_->StartLoadingLevel(4);
    EXPECT_EQ(concept_->sprite->Name(), "concept4");
    EXPECT_FLOAT_EQ(engine::GameTime().time_scale, 1.0f);
    // The flag still holds its old value right after the call. Code that waits for it to be true
    // must first let a frame pass, or it would take the load as finished before it began.
    EXPECT_TRUE(loading_->loaded_lastScene_successfully);
    world_.Step(0.05f);
    EXPECT_FALSE(loading_->loaded_lastScene_successfully);
    EXPECT_TRUE(loading_->already_loading_level);

    // A second request changes the picture but loads nothing more.
    loading_->StartLoadingLevel(7);
    EXPECT_EQ(concept_->sprite->Name(), "concept7");

    float elapsed = 0.05f;
    // The limit of 20 s ends the loop if the flag never rises, and the scene and time checks below
    // then report it.
    while (!loading_->loaded_lastScene_successfully && elapsed < 20.0f) {
        world_.Step(0.05f);
        elapsed += 0.05f;
    }
    EXPECT_EQ(ActiveScene(), 4);
    // One frame, 0.05 s, the 1 s fade-in, the load (a few frames here), 6 s, the 0.5 s fade-out.
    EXPECT_GT(elapsed, 7.55f);
    // The fixed parts add up to 7.6 s: 0.05 + 0.05 + 1 + 6 + 0.5. The upper bound leaves about 0.4
    // s for the load itself.
    EXPECT_LT(elapsed, 8.0f);
    EXPECT_FLOAT_EQ(concept_->color.a, 0.0f);
    EXPECT_FLOAT_EQ(guidance_bg_->color.a, 0.0f);
    EXPECT_FLOAT_EQ(circle_->FillAmount(), 0.0f);
    EXPECT_FALSE(loading_->already_loading_level);
}

TEST_F(LoadingScreenTest, AnIndexWithoutAPictureStillLoads) {
    // Three entries leave index 12 past the end of the list. The missing picture costs a warning,
    // not the load.
    loading_->loadingDetails.resize(3);
    engine::LogCapture log;
    loading_->StartLoadingLevel(12);
    EXPECT_TRUE(log.ContainsPrefix(engine::LogLevel::Warning, "LoadingScreenManager: no concept picture for build index 12"));
    RunLoad();
    EXPECT_EQ(ActiveScene(), 12);
}

// With zero time the alpha is set and the callback runs before the call returns. With 0.1 s, alpha
// goes from 0.25 to 0.625 and then to 1, and the callback comes one frame after that. Red, green
// and blue must keep their values throughout.
TEST_F(LoadingScreenTest, CrossFadeCallsBackAtOnceForZeroAndAFrameAfterTheTargetOtherwise) {
    int calls = 0;
    concept_->color = {0.2f, 0.4f, 0.6f, 1.0f};
    ExtensionMethod::CrossFadeAlphaWithCallBack(*concept_, 0.25f, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(concept_->color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));

    // The first step runs as the fade starts, with this frame's 0.05 s: halfway.
    ExtensionMethod::CrossFadeAlphaWithCallBack(*concept_, 1.0f, 0.1f, [&] { ++calls; });
    EXPECT_NEAR(concept_->color.a, 0.625f, 1e-5f);
    world_.Step(0.05f);  // at the target
    EXPECT_NEAR(concept_->color.a, 1.0f, 1e-5f);
    EXPECT_EQ(calls, 1);
    world_.Step(0.05f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(concept_->color.r, 0.2f);
}

}  // namespace
}  // namespace kestro
