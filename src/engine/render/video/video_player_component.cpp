/*
 * Connects a VideoPlayer to the scene: enabling joins the render registry, each late frame passes
 * the world's time and the alpha on to the player, and disabling leaves the registry and drops the
 * clip. The player's end callback is forwarded to the finished event.
 */
#include "engine/render/video/video_player_component.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/render_registry.h"

namespace engine {

KESTRO_REGISTER(VideoPlayerComponent)

void VideoPlayerComponent::Describe(Describer<VideoPlayerComponent>& d) {
    d.Field("clip", &VideoPlayerComponent::clip)
        .Field("target_camera", &VideoPlayerComponent::target_camera)
        .Field("play_on_awake", &VideoPlayerComponent::play_on_awake)
        .Field("alpha", &VideoPlayerComponent::alpha)
        .Field("finished", &VideoPlayerComponent::finished)
        .Method("Play", &VideoPlayerComponent::Play)
        .Method("Stop", &VideoPlayerComponent::Stop);
}

VideoPlayerComponent::VideoPlayerComponent() {
    player_.SetEndCallback([this] { finished.Invoke(); });
}

void VideoPlayerComponent::Play() {
    // The reference may be unset, or its asset may hold no clip. Either way the error is reported
    // and whatever is already playing goes on.
    if (!clip || !clip->clip) {
        ReportSceneData(*this, "no clip to play", LogLevel::Error);
        return;
    }
    player_.Play(clip->clip, Object().GetWorld().GetTime().time);
}

void VideoPlayerComponent::Stop() { player_.Stop(); }

float VideoPlayerComponent::Length() const { return clip && clip->clip ? clip->clip->length : 0.0f; }

std::string VideoPlayerComponent::SoundFile() const { return clip && clip->clip ? clip->clip->sound_file : ""; }

// Looked up on each call, so a change of target or main camera takes effect without restarting the
// clip.
Camera* VideoPlayerComponent::TargetCamera() const {
    if (Camera* target = target_camera.Get()) return target;
    return Camera::Main().Get();
}

void VideoPlayerComponent::OnEnable() {
    RenderRegistry::Join(*this);
    // Runs on every enable, not just the first, so enabling again starts the clip from its
    // beginning.
    if (play_on_awake) Play();
}

void VideoPlayerComponent::OnLateFrame() {
    player_.alpha = alpha;
    player_.Update(Object().GetWorld().GetTime().time);
}

void VideoPlayerComponent::OnDisable() {
    RenderRegistry::Leave(*this);
    // Stopping does not invoke finished; only reaching the end in Update does.
    player_.Stop();
}

}  // namespace engine
