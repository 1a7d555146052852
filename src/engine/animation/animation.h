#pragma once
// The clip player: named clips played one at a time or cross-faded. The
// playing clips' curves move this object, its descendants and their
// components, blended by the clips' weights; their events call methods on the
// components of this object. A clip that plays once stops at its end (leaving
// the end pose) and rewinds to 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated_pose.h"
#include "engine/animation/animation_state.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {

class AnimationService;

class Animation : public Component {
    KESTRO_COMPONENT(Animation, Component)

public:
    AssetRef<AnimationClip> clip;                 // the default clip
    std::vector<AssetRef<AnimationClip>> clips;   // named by their asset names
    bool play_automatically = true;               // plays the default clip when enabled
    WrapMode wrap_mode = WrapMode::Once;          // for clips whose own wrap is Default
    AnimationUpdateMode update_mode = AnimationUpdateMode::Scaled;

    // Stops the others. A clip already playing goes on from where it is; a
    // stopped clip playing backwards from time 0 starts at its end.
    bool Play();
    bool Play(const std::string& name);
    // Fades the clip in and every other playing clip out over `fade_seconds`.
    bool CrossFade(const std::string& name, float fade_seconds = 0.3f);
    // Stops and rewinds.
    void Stop();
    void Stop(const std::string& name);

    // Replaces a clip of the same name.
    void AddClip(AssetRef<AnimationClip> added, const std::string& name);
    void RemoveClip(const std::string& name);
    bool HasClip(const std::string& name) const;
    int ClipCount() const;
    // Null when there is no clip of that name.
    AnimationState* State(const std::string& name);
    const AnimationState* State(const std::string& name) const;
    // In the order the clips were added.
    std::vector<AnimationState*> States();

    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Advances every playing clip by delta seconds times its speed, firing
    // events, then poses what the clips move.
    void Update(float delta);

    void OnEnable() override;
    void OnDisable() override;

private:
    using StateList = std::vector<std::shared_ptr<AnimationState>>;

    StateList& Built() const;
    AnimationState* Find(const std::string& name, const char* call);
    WrapMode EffectiveWrap(const AnimationState& state) const;
    void Start(AnimationState& state);
    static void Halt(AnimationState& state);
    void Advance(AnimationState& state, float delta);
    void BindPose();

    // Built from `clip` and `clips` on first use.
    mutable StateList states_;
    mutable bool built_ = false;
    unsigned revision_ = 0;  // changes when game code takes over the play heads
    AnimatedPose pose_;
    bool pose_bound_ = false;  // the clips' curves are bound to this object's tree
    AnimationService* service_ = nullptr;
};

}  // namespace engine
