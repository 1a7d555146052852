/*
 * Builds a clip from its JSON root in one pass, going from the length to the curves, and the file
 * route only adds parsing before it joins the same path. A failed check throws before the clip is
 * returned, so a caller gets a whole clip or none.
 */
#include "engine/animation/animation_clip.h"

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& data) {
    const DataReader root(data, "");
    auto clip = std::make_shared<AnimationClip>();
    // The length is read before the events because their times are checked against it.
    clip->length = root["length"].Float();
    if (clip->length <= 0.0f) root["length"].Fail("must be above 0 seconds");
    clip->wrap_mode = root["wrap"].Choice<WrapMode>({{"default", WrapMode::Default},
                                                      {"once", WrapMode::Once},
                                                      {"loop", WrapMode::Loop},
                                                      {"pingpong", WrapMode::PingPong},
                                                      {"clamp", WrapMode::Clamp}},
                                                     WrapMode::Default);
    clip->events = ReadAnimationEvents(root["events"], clip->length);
    clip->curves = ReadClipCurves(root["curves"], clip->length);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& file) {
    return FromJson(DataReader::ParseFile(file));
}
}  // namespace engine
