#pragma once
// An animator controller: parameters, states with their clips, and the
// transitions between them. Loaded from "AnimatorController" data assets
// (docs/content-animation.md); shared by every animator that uses it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/clip_curve.h"
#include "engine/core/asset.h"
#include "engine/core/type_info.h"

namespace engine {

// The id of a state or parameter name: the same on every run and platform.
int AnimatorHash(std::string_view name);

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    double default_value = 0.0;  // ints, and bools and triggers as 0 / 1
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    float length = 1.0f;  // clip seconds
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<ClipCurve> curves;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = 0;  // index into the parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    double threshold = 0.0;

    bool Holds(double value) const;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1.0f;  // normalised
    float duration = 0.0f;   // seconds
    bool can_transition_to_self = false;  // for transitions from any state
};

class AnimatorController final : public Asset {
public:
    // Throws AnimationDataError naming the key that is wrong.
    static std::shared_ptr<AnimatorController> FromJson(const Json& data);
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return default_state_; }

    // Indices, or -1 when there is none with that id.
    int FindParameter(int hash) const;
    int FindState(int hash) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int default_state_ = 0;
};

}  // namespace engine
