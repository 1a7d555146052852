// Video timing, quality levels, frame pacing and picture files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/render/quality/quality.h"
#include "engine/render/render_error.h"
#include "engine/render/ui2d/picture.h"
#include "engine/render/video/video.h"
#include "engine/render/window/frame_pacer.h"

namespace engine {
namespace {

// Four pictures over 4 s get 1 s each. Play starts the clip at time 100.0, so 100.99 is 0.99 s in
// and still picture 0, while 103.5 is 3.5 s in and picture 3.
TEST(VideoPlayerTest, PicturesSpreadEvenlyOverTheLength) {
    auto clip = std::make_shared<VideoClip>();
    clip->length = 4.0f;
    for (int i = 0; i < 4; ++i) clip->frames.push_back(Texture::Solid(Color(i / 4.0f, 0, 0, 1)));
    VideoPlayer player;
    // A count, not a flag, so that a second call of the end callback would show.
    int ended = 0;
    player.SetEndCallback([&] { ++ended; });
    EXPECT_EQ(player.FrameIndex(), -1);
    player.Play(clip, 100.0);
    const std::pair<double, int> cases[] = {{100.0, 0}, {100.99, 0}, {101.0, 1}, {103.5, 3}};
    for (const auto& [time, index] : cases) {
        player.Update(time);
        EXPECT_EQ(player.FrameIndex(), index) << time;
    }
    EXPECT_TRUE(player.IsPlaying());
    // 104.0 is exactly start plus length and 105.0 lies past it; between them the two updates may
    // report the end just once.
    player.Update(104.0);
    player.Update(105.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.FrameIndex(), 3);  // the last picture stays
}

TEST(VideoPlayerTest, StoppingDoesNotCallTheEndAndAStillPictureShowsThroughout) {
    auto still = std::make_shared<VideoClip>();
    still->length = 3.0f;
    still->sound_file = "intro.ogg";
    still->frames = {Texture::Solid(Color(1))};
    VideoPlayer player;
    bool ended = false;
    player.SetEndCallback([&] { ended = true; });
    player.Play(still, 0.0);
    player.Update(2.9);
    EXPECT_EQ(player.FrameIndex(), 0);
    EXPECT_EQ(player.Clip()->sound_file, "intro.ogg");
    player.Stop();
    // Ten seconds is well past the 3 s length, so a player that was still running would call the
    // end here.
    player.Update(10.0);
    EXPECT_FALSE(ended);
    // Stop leaves no picture, unlike a clip that runs out and keeps its last one.
    EXPECT_EQ(player.CurrentFrame(), nullptr);
}

TEST(VideoPlayerTest, MissingPictureIsNamed) {
    try {
        VideoClip::FromPngFiles({"/nowhere/frame1.png"}, 1.0f);
        // Reached only when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        // rfind with position 0 matches only at the start, so the message may go on after this
        // prefix.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot load picture '/nowhere/frame1.png'", 0), 0u);
    }
}

TEST(QualityTest, LevelsScaleDownAndClamp) {
    QualitySettings base;
    base.target_frame_rate = 30;
    base.vsync = false;
    // Level -3 clamps to 0 and level 9 to 4, while frame rate and vsync come through from the base
    // settings.
    const QualitySettings low = QualityForLevel(-3, base);
    EXPECT_EQ(low.level, 0);
    EXPECT_EQ(low.render_scale, 0.5f);
    EXPECT_EQ(low.max_cloud_quality, 0);
    EXPECT_EQ(low.max_filter_cost, FilterCost::Essential);
    EXPECT_EQ(low.target_frame_rate, 30);
    EXPECT_FALSE(low.vsync);
    const QualitySettings top = QualityForLevel(9, base);
    EXPECT_EQ(top.level, 4);
    EXPECT_TRUE(top.force_antialias);
    for (int level = 1; level < kQualityLevelCount; ++level) {
        // Neighbouring levels may share a render scale, but the LOD bias has to rise strictly at
        // each step.
        EXPECT_GE(QualityForLevel(level).render_scale, QualityForLevel(level - 1).render_scale);
        EXPECT_GT(QualityForLevel(level).lod_bias, QualityForLevel(level - 1).lod_bias);
    }
}

TEST(FramePacerTest, WaitsOutTheRestOfTheFrame) {
    // At 50 frames a second a frame lasts 0.020 s, so 0.010 s of work leaves 0.010 s to wait. Work
    // of 0.030 s overruns, and the wait is then zero, not negative.
    EXPECT_NEAR(SecondsToWait(0.010, 50), 0.010, 1e-9);
    EXPECT_EQ(SecondsToWait(0.030, 50), 0.0);
    EXPECT_EQ(SecondsToWait(0.001, 0), 0.0);  // unlimited
    EXPECT_EQ(SecondsToWait(0.001, -1), 0.0);
}

// Fake time: frames take what the test says, sleeps overshoot by 0..2 ms.
class FakePacerClock final : public PacerClock {
public:
    double NowSeconds() override { return now; }
    void SleepFor(double seconds) override {
        // The overshoot cycles through 0, 0.1, ... 2.0 ms over 21 sleeps, so every run sees the
        // same sequence. The next line subtracts 1 because the counter has already moved on.
        now += seconds + 0.0001 * static_cast<double>(sleeps++ % 21);
        woke_late_by = 0.0001 * static_cast<double>((sleeps - 1) % 21);
    }
    double now = 1000.0;
    // Taking this off the clock gives the moment the pacer asked to wake at.
    double woke_late_by = 0.0;
    int sleeps = 0;
};

TEST(FramePacerTest, HoldsTheRateThroughOversleepAndALateFrame) {
    FakePacerClock clock;
    FramePacer pacer(clock);
    const double period = 1.0 / 60.0;
    const double start = clock.now;
    for (int frame = 0; frame < 600; ++frame) {
        clock.now += 0.002;  // a short frame
        pacer.WaitForNextFrame();
    }
    // 600 frames at 60 a second make 10 s. An average oversleep of 1 ms added to each frame would
    // give about 10.6 s, outside the tolerance.
    EXPECT_NEAR(clock.now - start, 10.0, 0.1);

    // A 40 ms frame misses two deadlines; the frames after it wake on the old grid.
    clock.now += 0.040;
    pacer.WaitForNextFrame();
    for (int frame = 0; frame < 5; ++frame) {
        clock.now += 0.002;
        pacer.WaitForNextFrame();
        // The requested wake time counted in periods since the start; a whole number means the
        // deadline is on the original grid.
        const double on_grid = (clock.now - clock.woke_late_by - start) / period;
        EXPECT_NEAR(on_grid, std::round(on_grid), 1e-6) << frame;
    }
    // The late frame uses up two periods and the five short frames one each, so the last deadline
    // is 2 + 5 = 7 periods after the 10 s mark.
    EXPECT_NEAR(clock.now - clock.woke_late_by - start, 10.0 + 7 * period, 1e-6);
}

TEST(FramePacerTest, UnlimitedNeverSleeps) {
    FakePacerClock clock;
    FramePacer pacer(clock);
    pacer.SetTargetFrameRate(0);
    clock.now += 0.001;
    EXPECT_NEAR(pacer.WaitForNextFrame(), 0.001, 1e-9);
    EXPECT_EQ(clock.sleeps, 0);
}

TEST(ImageFileTest, SavesAtomicallyAndLoadsBack) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_kestro_render_image_test");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    Picture image(3, 2, {10, 20, 30, 255});
    // The last pixel of the 3x2 picture, half transparent, so the round trip covers alpha and the
    // far corner.
    image.Set(2, 1, {255, 0, 0, 128});
    SavePng(image, path);
    // Nothing but the picture is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    const Picture loaded = LoadPng(path);
    EXPECT_EQ(loaded.pixels, image.pixels);

    // The parent folder does not exist, so this save has to fail.
    EXPECT_THROW(SavePng(image, (folder / "missing" / "shot.png").string()), RenderError);
    EXPECT_EQ(LoadPng(path).pixels, image.pixels);  // the earlier file is untouched
    std::filesystem::remove_all(folder);
}

TEST(ImageFileTest, NotAPictureIsNamed) {
    try {
        LoadPng(__FILE__);
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(std::string("Cannot load picture '") + __FILE__ + "'", 0), 0u);
    }
}

}  // namespace
}  // namespace engine
