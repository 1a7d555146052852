#pragma once
// Plays a video clip over a camera's image (the main camera when no target is
// set), on game time: a time scale of 0 pauses it and slow motion slows it.
// `finished` runs once when the clip reaches its end. The clip's sound file is
// for the caller to play. (The server's player is engine::VideoPlayer, hence
// the longer name.)
#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_event.h"
#include "engine/render/render_assets.h"
#include "engine/render/video/video.h"

namespace engine {

class Camera;

class VideoPlayerComponent final : public Component {
    KESTRO_COMPONENT(VideoPlayerComponent, Component)

public:
    VideoPlayerComponent();

    AssetRef<VideoClipAsset> clip;
    Ref<Camera> target_camera;
    bool play_on_awake = false;
    float alpha = 1.0f;
    SceneEventList finished;

    void Play();
    void Stop();
    bool IsPlaying() const { return player_.IsPlaying(); }
    // The clip's length in seconds; 0 without a clip.
    float Length() const;
    // Seconds played of the current clip.
    double Time() const { return player_.PlayedSeconds(); }
    std::string SoundFile() const;

    // The camera the picture goes onto this frame; null when there is none.
    Camera* TargetCamera() const;
    const VideoPlayer& Player() const { return player_; }

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    VideoPlayer player_;
};

}  // namespace engine
