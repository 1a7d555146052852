/*
 * Keeps a tree of volume groups and fades their volumes toward named snapshots. Groups sit in one
 * vector and refer to their parents by index, with Master at 0; snapshots and transitions store
 * the same indices. TransitionTo records where each fade starts and ends, Update moves it on, and
 * OutputVolume multiplies a group's volume by those of its ancestors whenever it is asked.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// NaN becomes silence, since clamp would hand it back unchanged; infinities end at 0 or 1.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

AudioMixer::AudioMixer() { groups_.push_back({std::string(kMasterGroup), -1, 1.0f}); }

int AudioMixer::GroupIndex(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    if (name.empty() || GroupIndex(name) >= 0) {
        Log::Error("Audio: mixer group '" + std::string(name) + "' is empty or already exists");
        return false;
    }
    // The parent must already exist, so its index is always below the child's and no cycle can
    // form. The walk in OutputVolume depends on this to end.
    const int parent_index = GroupIndex(parent);
    if (parent_index < 0) {
        Log::Error("Audio: mixer group '" + std::string(name) + "' has an unknown parent '" +
                   std::string(parent) + "'");
        return false;
    }
    groups_.push_back({std::string(name), parent_index, 1.0f});
    return true;
}

bool AudioMixer::HasGroup(std::string_view name) const { return GroupIndex(name) >= 0; }

bool AudioMixer::AddSnapshot(std::string_view name, const std::map<std::string, float>& group_volumes) {
    // Built aside and stored only once every group is known, so a bad name leaves an earlier
    // snapshot of the same name as it was.
    std::map<int, float> volumes;
    for (const auto& [group, volume] : group_volumes) {
        const int index = GroupIndex(group);
        if (index < 0) {
            Log::Error("Audio: snapshot '" + std::string(name) + "' names an unknown mixer group '" + group + "'");
            return false;
        }
        volumes[index] = ClampVolume(volume);
    }
    snapshots_[std::string(name)] = std::move(volumes);
    return true;
}

bool AudioMixer::HasSnapshot(std::string_view name) const { return snapshots_.contains(name); }

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
    const auto found = snapshots_.find(snapshot);
    if (found == snapshots_.end()) {
        Log::Error("Audio: mixer has no snapshot '" + std::string(snapshot) + "'");
        return false;
    }
    current_snapshot_ = found->first;
    // Groups of an unfinished fade stay at the volume they had reached. Those named by the new
    // snapshot go on from there without a jump.
    transition_.targets.clear();
    for (const auto& [group, volume] : found->second)
        transition_.targets.push_back({group, groups_[static_cast<std::size_t>(group)].volume, volume});
    const bool timed = std::isfinite(seconds) && seconds > 0.0f;
    transition_.duration = timed ? seconds : 0.0f;
    transition_.remaining = transition_.duration;
    if (!timed) ApplyTransition(1.0f);
    return true;
}

void AudioMixer::ApplyTransition(float progress) {
    // Going from 0.8 to 0.2, progress 0.5 gives 0.5.
    for (const Target& target : transition_.targets)
        groups_[static_cast<std::size_t>(target.group)].volume = target.from + (target.to - target.from) * progress;
}

float AudioMixer::GroupVolume(std::string_view name) const {
    const int index = GroupIndex(name);
    return index < 0 ? 0.0f : groups_[static_cast<std::size_t>(index)].volume;
}

float AudioMixer::OutputVolume(std::string_view name) const { return OutputVolume(GroupIndex(name)); }

float AudioMixer::OutputVolume(int group_index) const {
    if (group_index < 0 || group_index >= static_cast<int>(groups_.size())) return 0.0f;
    int index = group_index;
    // A group at 0.8 directly under a Master at 0.5 comes out at 0.4.
    float volume = 1.0f;
    for (; index >= 0; index = groups_[static_cast<std::size_t>(index)].parent)
        volume *= groups_[static_cast<std::size_t>(index)].volume;
    return volume;
}

std::string AudioMixer::GroupName(int group_index) const {
    if (group_index < 0 || group_index >= static_cast<int>(groups_.size())) return {};
    return groups_[static_cast<std::size_t>(group_index)].name;
}

bool AudioMixer::SetGroupVolume(std::string_view name, float volume) {
    const int index = GroupIndex(name);
    if (index < 0) {
        Log::Error("Audio: mixer has no group '" + std::string(name) + "'");
        return false;
    }
    groups_[static_cast<std::size_t>(index)].volume = ClampVolume(volume);
    // A direct set wins over a running transition for that group.
    std::erase_if(transition_.targets, [index](const Target& target) { return target.group == index; });
    return true;
}

void AudioMixer::Update(float unscaled_dt) {
    // The negated test ignores a NaN step too. A remaining time above zero means duration is above
    // zero as well, so the division below is defined: a 2-second fade after a 0.5-second step has
    // 1.5 left and progress 0.25.
    if (transition_.remaining <= 0.0f || !(unscaled_dt > 0.0f)) return;
    transition_.remaining = std::max(0.0f, transition_.remaining - unscaled_dt);
    ApplyTransition(1.0f - transition_.remaining / transition_.duration);
}

}  // namespace engine
