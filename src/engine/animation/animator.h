#pragma once
// The animator: runs an AnimatorController's state machine on an object.
// Parameters are set by id (StringToHash, computed once) or by name; triggers
// stay set until a transition uses them. The curves of the current state (and
// of the state blended in during a transition) move this object, its
// descendants and their components; its events call methods on the components
// of this object.
#include <map>
#include <string>
#include <string_view>

#include "engine/animation/animated_pose.h"
#include "engine/animation/animation_timing.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {

class AnimationService;

struct AnimatorStateInfo {
    std::string name;
    int name_hash = 0;
    float length = 0.0f;  // clip seconds
    float speed = 1.0f;
    bool loop = false;
    // Whole part: passes through the clip; keeps counting past 1 for clips that play once.
    float normalized_time = 0.0f;

    bool IsName(std::string_view state_name) const { return AnimatorHash(state_name) == name_hash; }
};

class Animator : public Component {
    KESTRO_COMPONENT(Animator, Component)

public:
    AssetRef<AnimatorController> controller;
    float speed = 1.0f;
    AnimationUpdateMode update_mode = AnimationUpdateMode::Scaled;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Unknown parameters and type mismatches are logged and ignored.
    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value);
    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(int id);
    void SetTrigger(const std::string& name);
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name);
    int GetInteger(int id) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const;
    bool GetBool(int id) const;  // bools and pending triggers
    bool GetBool(const std::string& name) const;
    bool HasParameter(int id) const;

    // While disabled or before its first update: the default state at time 0.
    AnimatorStateInfo GetCurrentStateInfo() const;
    // The state being blended in; empty when not in transition.
    AnimatorStateInfo GetNextStateInfo() const;
    // False for any layer but 0.
    bool IsInTransition(int layer = 0) const;

    // Jumps to the state at once, ending any transition.
    void Play(int state_hash, float normalized_time = 0.0f);
    void Play(const std::string& state, float normalized_time = 0.0f);

    // Advances by delta * speed: states, transitions, events, then the pose.
    void Update(float delta);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playhead {
        int state = -1;
        double normalized = 0.0;
        double previous = 0.0;  // before the last advance
        bool fresh = true;      // not advanced since it was entered
        bool was_fresh = true;  // fresh before the last advance
    };

    const AnimatorParameter* Parameter(int id, std::string_view name, AnimatorParameterType type,
                                       std::string_view call) const;
    void Store(int id, std::string_view name, AnimatorParameterType type, double value, std::string_view call);
    double Load(int id, std::string_view name, AnimatorParameterType type, std::string_view call) const;
    AnimatorStateInfo InfoOf(const Playhead& head) const;
    Playhead Enter(int state, double normalized = 0.0) const;
    void Bind();
    void Reset();
    void Step(float delta);
    bool Advance(Playhead& head, float delta);
    void BindPose();
    void Pose();
    float ClipSecondsOf(const Playhead& head) const;
    bool ExitTimeReached(const AnimatorTransition& transition) const;
    void TakeTransition();

    std::map<int, double> values_;  // parameter values set so far, by id
    const AnimatorController* bound_ = nullptr;
    Playhead current_;
    Playhead next_;
    float transition_elapsed_ = 0.0f;
    float transition_duration_ = 0.0f;
    unsigned revision_ = 0;  // changes when the state is replaced from outside the update
    AnimatedPose pose_;  // a slot per state, in the controller's order
    std::shared_ptr<const AnimatorController> posed_;  // the controller the pose is bound for
    AnimationService* service_ = nullptr;
};

}  // namespace engine
