#pragma once
// Video as timed content: a clip is a run of pictures spread evenly over its
// length (or one still picture) with an optional sound file the caller plays.
// The player advances on the time the caller passes (game time), so pausing the
// game pauses the clip.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/meshes/texture.h"

namespace engine {

struct VideoClip {
    float length = 0.0f;  // seconds
    std::vector<std::shared_ptr<Texture>> frames;
    std::string sound_file;  // empty: silent

    // Throws RenderError naming the first picture that cannot be read.
    static std::shared_ptr<VideoClip> FromPngFiles(const std::vector<std::string>& paths, float length,
                                                   std::string sound_file = {});
};

class VideoPlayer {
public:
    // Starts `clip` at `time` (a point on the caller's clock).
    void Play(std::shared_ptr<const VideoClip> clip, double time);
    void Stop();
    // Called once when a clip plays to its end (not when stopped).
    void SetEndCallback(std::function<void()> callback) { on_end_ = std::move(callback); }

    void Update(double time);

    bool IsPlaying() const { return playing_; }
    const VideoClip* Clip() const { return clip_.get(); }
    double PlayedSeconds() const { return played_; }
    // -1 while nothing is shown.
    int FrameIndex() const;
    const Texture* CurrentFrame() const;

    float alpha = 1.0f;

private:
    std::shared_ptr<const VideoClip> clip_;
    std::function<void()> on_end_;
    double start_ = 0.0;
    double played_ = 0.0;
    bool playing_ = false;
};

}  // namespace engine
